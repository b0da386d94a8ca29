#!/usr/bin/env bash
# Checks shake-replay --suggest and --apply from the outside: what it prints
# and its exit code for good recordings, for recordings no setting suits, for
# malformed ones (2, with a message naming the file), and what --apply leaves
# in the configuration file.
set -u
tool="$1"
dir=$(mktemp -d /tmp/shake-suggest.XXXXXX)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# A trace as jostlebar-trace writes it, a sample every 10 ms, from lines of
# "rest MS", "glide X Y MS", "shake STROKES WIDTH MS" (first right) and "mark".
hand() {
  awk 'BEGIN { t = 0; x = 500; y = 400; print "t_ms,x,y"; print "0,500,400" }
       function glide(tx, ty, ms,   s, fx, fy) {
         fx = x; fy = y
         for (s = 10; s <= ms; s += 10) { t += 10; print t "," fx + int((tx - fx) * s / ms) "," fy + int((ty - fy) * s / ms) }
         x = tx; y = ty
       }
       $1 == "rest" { glide(x, y, $2) }
       $1 == "glide" { glide($2, $3, $4) }
       $1 == "shake" { hx = x; for (i = 1; i <= $2; i++) glide(hx + (i % 2 ? $3 : 0), y, $4) }
       $1 == "mark" { print "+" t "," x "," y }'
}

# Work: glides to targets and quick hunts around them. Shakes: three level
# ones of 80 px strokes, 100 ms each.
printf '%s\n' "glide 800 300 300" "shake 4 30 50" "rest 900" "glide 200 500 400" "shake 3 -20 60" "rest 1200" \
  "glide 600 600 300" "rest 5000" | hand > "$dir/work.csv"
printf '%s\n' rest\ 1000 "shake 3 80 100" rest\ 1000 "glide 300 300 300" rest\ 1000 "shake 5 80 100" rest\ 1000 \
  "shake 3 80 100" rest\ 1000 | hand > "$dir/shakes.csv"

run() {  # exit code, stdout and stderr of the tool, run in $dir
  out=$(cd "$dir" && "$tool" "$@" 2>"$dir/err")
  rc=$?
  err=$(cat "$dir/err")
}

run --suggest work.csv shakes.csv
if [ "$rc" != 0 ] || [ "$(printf '%s\n' "$out" | sed -n 1p)" != "shakes.csv: 3 shakes counted, at 1.0-1.3 s, 3.6-4.1 s, 5.1-5.4 s" ] ||
  ! printf '%s\n' "$out" | grep -q '^suggested: s_time=[0-9]* ido_li=[0-9]* y_kyo=[0-9]*$' ||
  ! printf '%s\n' "$out" | grep -q '^  catches all 3 shakes; pops up 0 times in 8.5 s of work (0.0 an hour)$' ||
  [ "$(printf '%s\n' "$out" | grep -c '^runner-up ')" != 4 ] || ! printf '%s\n' "$out" | grep -q '^defaults  '; then
  fail "suggest: exit $rc, output:"$'\n'"$out"$'\n'"$err"
else
  echo "ok   suggest"
fi
suggested=$(printf '%s\n' "$out" | sed -n 's/^suggested: //p')

# The suggestion is the best row of the grid's own sweep over the same
# recordings: it pops up as often in the work as the sweep says.
interval=${suggested#s_time=}; interval=${interval%% *}
threshold=${suggested#*ido_li=}; threshold=${threshold%% *}
tolerance=${suggested#*y_kyo=}
sweep_row=$("$tool" --sweep < "$dir/work.csv" | grep "^$interval,$threshold,$tolerance,")
[ "${sweep_row}" = "$interval,$threshold,$tolerance,0,0.0" ] && echo "ok   suggest-agrees-with-sweep" ||
  fail "suggest-agrees-with-sweep: $suggested, sweep row '$sweep_row'"

# Marks say where each shake was; --shakes confirms the count.
printf '%s\n' rest\ 1000 "shake 3 80 100" rest\ 300 mark rest\ 700 "shake 3 80 100" rest\ 300 mark | hand > "$dir/marked.csv"
run --suggest work.csv marked.csv --shakes 2
[ "$rc" = 0 ] && [ "$(printf '%s\n' "$out" | sed -n 1p)" = "marked.csv: 2 shakes, one before each mark, at 1.0-1.3 s, 2.3-2.6 s" ] &&
  echo "ok   marks" || fail "marks: exit $rc, output: $out $err"

# One marked shake only swings 6 px, under any threshold: no setting catches
# all, and --apply writes nothing.
printf '%s\n' rest\ 1000 "shake 3 80 100" rest\ 300 mark rest\ 700 "shake 3 6 100" rest\ 300 mark | hand > "$dir/weak.csv"
printf '[Jostlebar]\r\ns_time=100\r\n' > "$dir/untouched.ini"
run --suggest work.csv weak.csv --apply untouched.ini
if [ "$rc" != 1 ] || ! printf '%s\n' "$out" | grep -q '^no setting catches all 2 shakes; the most any catches is 1\. The best of those: s_time=' ||
  [ "$err" != "shake-replay: nothing written to untouched.ini: no setting catches every shake" ] ||
  [ "$(cat "$dir/untouched.ini")" != $'[Jostlebar]\r\ns_time=100\r' ]; then
  fail "none-catches-all: exit $rc, output: $out, stderr: $err"
else
  echo "ok   none-catches-all"
fi

# --apply: the three keys change, every other byte stays.
ini=$'; mine\r\n[Other]\r\nido_li=1\r\n[Jostlebar]\r\nApp0=C:\\a.exe\r\ns_time=100\r\nido_li=150\r\ny_kyo=20\r\nforeign=yes\r\n'
printf '%s' "$ini" > "$dir/jostlebar.ini"
run --suggest work.csv shakes.csv --apply jostlebar.ini
want=${ini/s_time=100/s_time=$interval}
want=${want/$'\r\nido_li=150'/$'\r\nido_li='$threshold}
want=${want/y_kyo=20/y_kyo=$tolerance}
if [ "$rc" != 0 ] || [ "$(printf '%s\n' "$out" | tail -1)" != "jostlebar.ini: written $suggested" ] ||
  ! cmp -s <(printf '%s' "$want") "$dir/jostlebar.ini" || [ "$(ls -A "$dir" | grep -c ini)" != 2 ]; then
  fail "apply: exit $rc, output: $out, stderr: $err, file: $(cat -A "$dir/jostlebar.ini")"
else
  echo "ok   apply"
fi
run --suggest work.csv shakes.csv --apply jostlebar.ini
[ "$rc" = 0 ] && [ "$(printf '%s\n' "$out" | tail -1)" = "jostlebar.ini: already holds $suggested" ] &&
  echo "ok   apply-again" || fail "apply-again: exit $rc, $out $err"

printf '%s' "$ini" > "$dir/read-only.ini"
chmod 444 "$dir/read-only.ini"
run --suggest work.csv shakes.csv --apply read-only.ini
[ "$rc" = 1 ] && [ "$err" = "shake-replay: read-only.ini is read-only; it was left as it was." ] &&
  cmp -s <(printf '%s' "$ini") "$dir/read-only.ini" && echo "ok   apply-read-only" ||
  fail "apply-read-only: exit $rc, stderr: $err"

# Malformed recordings and options: exit code 2 and what is wrong, where.
printf 't_ms,x,y\n0,1,1\n100,abc,300\n' > "$dir/letters.csv"
printf '0,1,1\n100,2,2\n+50,2,2\n' > "$dir/backwards.csv"
printf '' > "$dir/empty.csv"
printf '%s\n' rest\ 500 "glide 900 400 300" rest\ 500 | hand > "$dir/glide.csv"
printf '%s\n' rest\ 500 "shake 3 80 100" mark rest\ 500 mark | hand > "$dir/twice.csv"
while IFS='|' read -r name message args; do
  # shellcheck disable=SC2086
  run $args
  if [ "$rc" != 2 ] || [ "${err#*"$message"}" = "$err" ] || [ -n "$out" ]; then
    fail "$name: exit $rc, stdout '$out', stderr '$err' (want '$message')"
  else
    echo "ok   $name"
  fi
done <<'EOF'
letters|shake-replay: letters.csv: line 3: expected t_ms,x,y but found '100,abc,300'|--suggest letters.csv shakes.csv
backwards|shake-replay: backwards.csv: line 3: time goes backwards|--suggest work.csv backwards.csv
missing|shake-replay: cannot read nowhere.csv|--suggest nowhere.csv shakes.csv
empty-work|shake-replay: empty.csv: the work recording needs samples over some time, not an instant|--suggest empty.csv shakes.csv
no-shake|shake-replay: glide.csv: no shake found|--suggest work.csv glide.csv
mark-without-movement|shake-replay: twice.csv: the mark at 1.3 s follows no movement since the one before it|--suggest work.csv twice.csv
shakes-against-count|shake-replay: shakes.csv: --shakes 7, but the recording moves only 4 times between calm|--suggest work.csv shakes.csv --shakes 7
one-trace|--suggest needs two traces: WORK.csv SHAKES.csv|--suggest work.csv
zero-shakes|--shakes needs a whole number from 1 to 10000, not '0'|--suggest work.csv shakes.csv --shakes 0
apply-alone|--shakes and --apply go with --suggest|--apply jostlebar.ini
suggest-and-sweep|--suggest goes without --sweep and --table|--sweep --suggest work.csv shakes.csv
EOF

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all shake-replay --suggest checks passed"
