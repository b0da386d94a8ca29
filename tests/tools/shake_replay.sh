#!/usr/bin/env bash
# Checks the shake-replay tool from the outside: output for a recorded trace,
# its options, and the exit code 2 with a message for bad input.
set -u
tool="$1"
failures=0

check() {  # name, expected output, expected exit code, input, args...
  local name="$1" expected="$2" code="$3" input="$4"
  shift 4
  local out rc
  out=$(printf '%b' "$input" | "$tool" "$@" 2>/tmp/shake-replay-err.$$)
  rc=$?
  if [ "$rc" != "$code" ] || [ "$out" != "$expected" ]; then
    echo "FAIL $name: exit $rc (want $code), output '$out' (want '$expected'), stderr: $(cat /tmp/shake-replay-err.$$)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  if [ "$code" = 2 ] && ! grep -q . /tmp/shake-replay-err.$$; then
    echo "FAIL $name: no message on standard error"
    failures=$((failures + 1))
  fi
  rm -f /tmp/shake-replay-err.$$
}

# The worked example: the pointer rests at (400,300), then three moves one
# poll interval apart; the shake is seen at t=400 with the window at 410,252.
trace='t_ms,x,y\n0,400,300\n100,400,300\n200,470,304\n300,395,298\n400,460,302\n500,400,300\n'
check worked-example "400,460,302,410,252" 0 "$trace"
check no-header "400,460,302,410,252" 0 "${trace#t_ms,x,y\\n}"
check corner "400,1010,760,775,671" 0 '0,940,760\n100,940,760\n200,1010,762\n300,935,758\n400,1010,760\n'
# Ticks see the newest sample at or before their time; samples between ticks are skipped.
check between-ticks "400,460,302,410,252" 0 '0,400,300\n100,400,300\n150,999,300\n200,470,304\n300,395,298\n400,460,302\n'
check higher-threshold "" 0 "$trace" --threshold 210
check threshold-just-below "400,460,302,410,252" 0 "$trace" --threshold 209
# A band of 6 fails at t=400; nothing is cleared, so left-right-left completes at t=500.
check tight-tolerance "500,400,300,350,250" 0 "$trace" --tolerance 6
check slower-ticks "" 0 "$trace" --interval 200
check screen-and-window "400,460,302,310,252" 0 "$trace" --screen 800x600 --window 490x97
check empty-input "" 0 ''
check not-three-numbers "" 2 '0,400,300\n100,abc,300\n'
check two-fields "" 2 '0,400,300\n100,400\n'
check backwards "" 2 '0,400,300\n100,400,300\n50,400,300\n'
check bad-option "" 2 "$trace" --speed 3
check bad-interval "" 2 "$trace" --interval 0
check bad-screen "" 2 "$trace" --screen 800

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all shake-replay checks passed"
