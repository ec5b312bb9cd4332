# Sourced by test.sh and scripts/load-proof.sh: the environment of a test run (every test on Qt's
# offscreen platform, the sanitizers stopping at the first fault), and start_xvfb, which starts an
# X server of the run's own on a free display (Xvfb -displayfd picks the number) and exports it as
# LUMARIN_XCB_DISPLAY so that the test groups file registers the xcb groups; stop_xvfb stops it.
# No window manager: the tests place and activate their windows themselves, and what they check
# must not depend on one.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
xvfb_pid=""
xvfb_dir=""
start_xvfb() {
  xvfb_dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$xvfb_dir/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$xvfb_dir/log" >&2; echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  [[ -s "$xvfb_dir/display" ]] || { echo "Xvfb gave no display number" >&2; return 1; }
  export LUMARIN_XCB_DISPLAY=":$(head -1 "$xvfb_dir/display")"
}
stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=""
  [[ -n "$xvfb_dir" ]] && rm -rf "$xvfb_dir"
  xvfb_dir=""
}
