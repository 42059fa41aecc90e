# Sourced by the window tests: starts a private X server of SIZE (WxH) with its display number in
# "$work/display" and its process in $server; "$work" is the test's own folder, which its trap removes.
start_private_x() {
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps.sh installs it)"; exit 1; }
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
    server=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/server.log"; exit 1; }
}
