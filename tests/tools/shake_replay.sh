#!/usr/bin/env bash
# Checks the shake-replay tool from the outside: output for a recorded trace,
# its options, sweeps over the settings, and the exit code 2 with a message for bad input.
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

# Sweeps. A 36-second trace with one quick shake (moves 100 ms apart, 210 px
# of travel) and one slow one (moves 200 ms apart): at the defaults exactly
# one pop-up, 100 an hour.
long='t_ms,x,y\n0,400,300\n100,400,300\n200,470,304\n300,395,298\n400,460,302\n500,400,300\n1000,400,300\n1200,470,300\n1400,395,300\n1600,460,300\n1800,400,300\n36000,400,300\n'
header='interval_ms,threshold_px,tolerance_px,popups,popups_per_hour'
check sweep-defaults "$header"$'\n100,150,20,1,100.0' 0 "$long" --sweep --intervals 100 --thresholds 150 --tolerances 20
check sweep-above-travel "$header"$'\n100,225,20,0,0.0' 0 "$long" --sweep --intervals 100 --thresholds 225 --tolerances 20
# Lists are sorted and spans take the dialog's values; order: interval, threshold,
# tolerance. Cut at 1.8 s, one pop-up is 2000 an hour.
check sweep-order "$header"$'\n100,200,5,0,0.0\n100,200,20,1,2000.0\n100,225,5,0,0.0\n100,225,20,0,0.0\n200,200,5,1,2000.0\n200,200,20,1,2000.0\n200,225,5,0,0.0\n200,225,20,0,0.0' \
  0 "${long%36000,400,300\\n}" --sweep --intervals 200,100 --thresholds 199-230 --tolerances 20,5,5
# Per hour counts from the first sample, not from zero.
check sweep-late-start "$header"$'\n100,150,20,1,200.0' 0 \
  '18000,400,300\n18100,400,300\n18200,470,304\n18300,395,298\n18400,460,302\n36000,400,300\n' \
  --sweep --intervals 100 --thresholds 150 --tolerances 20
check sweep-empty "$header" 0 '' --sweep
check table-empty $'pop-ups over 0.0 s of trace; threshold px down, tolerance px across' 0 '' --table
check table $'pop-ups over 36.0 s of trace (one is 100.0 an hour); threshold px down, tolerance px across\n\ninterval 100 ms\n           5    20\n   150     1     1\n   225     .     .' \
  0 "$long" --table --intervals 100 --thresholds 150,225 --tolerances 5,20
check sweep-no-offered-value "" 2 "$long" --sweep --intervals 7-9
check sweep-bad-list "" 2 "$long" --sweep --thresholds 150,,200
check sweep-zero "" 2 "$long" --sweep --tolerances 0
check sweep-span-backwards "" 2 "$long" --sweep --intervals 300-100

# The whole grid: the dialog's values, 30 intervals x 21 thresholds x 10
# tolerances, and every row as many pop-ups as a plain replay finds.
grid=$(printf '%b' "$long" | "$tool" --sweep)
rows=$(($(printf '%s\n' "$grid" | wc -l) - 1))
firsts=$(printf '%s\n' "$grid" | sed -n '2p;$p' | tr '\n' ' ')
if [ "$rows" != 6300 ] || [ "$firsts" != "10,20,5,0,0.0 300,500,50,0,0.0 " ]; then
  echo "FAIL sweep-grid: $rows rows, first and last: $firsts"
  failures=$((failures + 1))
else
  echo "ok   sweep-grid"
fi
mismatches=0
for interval in 10 100 200 300; do
  for threshold in 20 150 200 225 500; do
    for tolerance in 5 20 50; do
      want=$(printf '%b' "$long" | "$tool" --interval $interval --threshold $threshold --tolerance $tolerance | wc -l)
      got=$(printf '%s\n' "$grid" | grep "^$interval,$threshold,$tolerance," | cut -d, -f4)
      if [ "$got" != "$want" ]; then
        echo "FAIL sweep-matches-replay $interval/$threshold/$tolerance: sweep $got, replay $want"
        mismatches=$((mismatches + 1))
      fi
    done
  done
done
[ "$mismatches" = 0 ] && echo "ok   sweep-matches-replay" || failures=$((failures + mismatches))

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all shake-replay checks passed"
