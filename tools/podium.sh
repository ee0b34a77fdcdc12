#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine (as root):
#   bash tools/podium.sh run    install what is missing, build, start Podium
#   bash tools/podium.sh test   install what is missing, build, run every test; then
#                               every logic test, a chosen set of desktop tests,
#                               the kill test and the fuzz targets in a second
#                               build with AddressSanitizer and
#                               UndefinedBehaviorSanitizer
#   bash tools/podium.sh flakes N [ctest options]
#                               install, build, then run the ordinary suite N
#                               times at -j4, every second run beside a busy
#                               load of two; lists each test that failed at
#                               least once, with its count and the first
#                               failure's output kept on disk (options such
#                               as -R NAME narrow the hunt)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Qt and the sound server want a private runtime folder; root shells on a
# server often have none.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$(mktemp -d /tmp/podium-runtime.XXXXXX)"
  chmod 700 "$XDG_RUNTIME_DIR"
fi
build="$here/build"
sanitized="$here/build-sanitize"

# What configuring and building need, and what only running the tests and
# the program on a virtual desktop needs. The test command installs the
# second set while the build runs: fetching and unpacking packages waits on
# the network and the disk more than on the processor.
build_packages=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libxcb1-dev libxcb-xinput-dev libxcb-xfixes0-dev libxcb-shm0-dev
  libespeak-ng-dev espeak-ng-data
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
  g++-mingw-w64-x86-64
)
test_packages=(
  xvfb xauth xdotool x11-utils x11-apps openbox xcompmgr imagemagick
  wmctrl xfwm4 xfce4-panel tint2 dbus-daemon xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  pulseaudio sox
  dpkg-dev desktop-file-utils appstream lintian
  clang libclang-rt-14-dev llvm xrestop
  xdg-utils file
)

# install_missing PACKAGE...: installs those not installed yet.
apt_updated=""
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [[ -z "$apt_updated" ]]; then
      apt-get update -qq
      apt_updated=1
    fi
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# The test packages in the background, beside the build; finished (and its
# failure reported) before the first test runs.
test_packages_pid=""
test_packages_log=""
start_test_packages() {
  test_packages_log="$(mktemp /tmp/podium-packages.XXXXXX)"
  install_missing "${test_packages[@]}" >"$test_packages_log" 2>&1 &
  test_packages_pid=$!
}
finish_test_packages() {
  local rc=0
  wait "$test_packages_pid" || rc=$?
  test_packages_pid=""
  cat "$test_packages_log"
  return "$rc"
}

# The benchmarks are left out here: the sanitizer build compiles them, which
# is all the tests ask of them, beside the tests rather than before them.
# (A plain configure builds them; bench/.)
build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPODIUM_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

# The sanitizer build: clang (which also brings libFuzzer), with only what
# its tests need (the target sanitizer_checks: the program, every logic
# test, the desktop tests marked SANITIZED in tests/, the fuzz targets) and
# the benchmarks, which are only compiled, to show that they still build.
# Lightly optimised and with line tables only, which keeps the build short
# while the sanitizers' reports still name file and line.
build_sanitized() {
  cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DPODIUM_SANITIZE=ON -DPODIUM_BUILD_BENCH=ON >/dev/null
  cmake --build "$sanitized" -j"$(nproc)" --target sanitizer_checks podium_benches
}

run_podium() {
  if [[ -n "${DISPLAY:-}" ]]; then
    exec "$build/bin/podium"
  fi
  # No display: a virtual desktop of our own, and a screenshot to look at.
  # Xvfb picks a free display itself and names it once it is ready, so
  # Podium never lands on a display someone else started under a fixed
  # number.
  local said
  said="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$said/display" >/dev/null 2>&1 &
  local xvfb=$!
  trap "kill $xvfb 2>/dev/null || true; rm -rf '$said'" EXIT
  local n=""
  for _ in $(seq 200); do
    # A whole line: the number is only complete with its line end.
    if read -r n <"$said/display" 2>/dev/null; then break; fi
    n=""
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! "$n" =~ ^[0-9]+$ ]]; then
    echo "The virtual X server (Xvfb) did not start." >&2
    exit 1
  fi
  local disp=":$n"
  export DISPLAY="$disp"
  openbox --sm-disable >/dev/null 2>&1 &
  xcompmgr >/dev/null 2>&1 &
  "$build/bin/podium" &
  local podium=$!
  sleep 3
  import -window root "$build/podium-screenshot.png" 2>/dev/null || true
  echo "No DISPLAY was set, so Podium runs on the virtual display $disp."
  echo "A screenshot of it is in $build/podium-screenshot.png."
  echo "Take a fresh one with: DISPLAY=$disp import -window root shot.png   (Ctrl+C stops Podium)"
  wait "$podium"
}

# Each CTest run's output is kept, so that the command can end with their
# summaries once the step times are listed.
ctest_logs="$(mktemp -d /tmp/podium-ctest.XXXXXX)"
ctest_runs=()
ctest_logged() {
  local log="$ctest_logs/${#ctest_runs[@]}.log"
  ctest_runs+=("$log")
  ctest "$@" 2>&1 | tee "$log"
}

# The sanitizer build runs beside the ordinary tests at the lowest priority:
# those mostly wait for their virtual X servers, and the compiler takes only
# the time they leave, so the tests run as fast as alone while most of the
# build is done by the time they end.
sanitizer_build_pid=""
sanitizer_build_log=""
start_sanitized_build() {
  sanitizer_build_log="$ctest_logs/sanitizer-build.log"
  # A session of its own, so that stopping it stops the compilers too. Where
  # the kernel groups each session for the scheduler (autogroup), a new
  # session would get half the machine whatever its processes' nice value,
  # so the group itself is made the least wanted.
  export -f build_sanitized
  export here sanitized
  setsid -w bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 bash -c build_sanitized' \
    >"$sanitizer_build_log" 2>&1 &
  sanitizer_build_pid=$!
}
finish_sanitized_build() {
  local rc=0
  wait "$sanitizer_build_pid" || rc=$?
  sanitizer_build_pid=""
  if ((rc)); then
    tail -60 "$sanitizer_build_log"
    return "$rc"
  fi
  tail -1 "$sanitizer_build_log"
}
stop_sanitized_build() {
  [[ -n "$sanitizer_build_pid" ]] || return 0
  # Before its session is made (the tests failed at once) only the one
  # process stands.
  kill -- "-$sanitizer_build_pid" 2>/dev/null || kill "$sanitizer_build_pid" 2>/dev/null || true
}

run_tests() {
  # Tests that drive real windows start their own virtual X servers and
  # mostly wait for them; a logic test counts as two (tests/CMakeLists.txt),
  # so twice the cores keeps the machine busy without starving anyone.
  local building_since=$SECONDS
  start_sanitized_build
  step "tests" ctest_logged --test-dir "$build" --output-on-failure -j"$((2 * $(nproc)))"
  # Under the sanitizers: every logic test (the kill test among them) and
  # the fuzz targets, each for a fixed number of inputs; then the chosen
  # desktop tests, which also end Podium through its exit path so that its
  # leaks are checked. A sanitized program needs two to three times the
  # processor, so those run one per core, not beside the logic tests.
  step "sanitizer build, rest of it" finish_sanitized_build
  echo "== the sanitizer build took $((SECONDS - building_since)) s in all, beside the tests"
  step "sanitized logic and fuzz tests" \
    ctest_logged --test-dir "$sanitized" --output-on-failure -j"$((2 * $(nproc)))" -L '^(logic|fuzz)$'
  step "sanitized desktop tests" \
    ctest_logged --test-dir "$sanitized" --output-on-failure -j"$(nproc)" -L '^sanitized_desktop$'
}

# Each step of the test command says how long it took, and at the end (also
# when a step fails) all of them are listed together: the command must stay
# well inside the time CI gives it.
step_times=()
current_step=""
step_start=0
step() {
  current_step=$1
  step_start=$SECONDS
  shift
  echo "== $current_step"
  "$@"
  step_times+=("$(printf '%-34s %5d s' "$current_step" $((SECONDS - step_start)))")
  echo "== $current_step: $((SECONDS - step_start)) s"
  current_step=""
}
print_step_times() {
  if [[ -n "$current_step" ]]; then
    step_times+=("$(printf '%-34s %5d s (failed)' "$current_step" $((SECONDS - step_start)))")
  fi
  ((${#step_times[@]})) || return 0
  echo "== Steps (wall time; load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores):"
  printf '   %s\n' "${step_times[@]}"
  printf '   %-34s %5d s\n' "whole command" "$SECONDS"
  print_ctest_summaries
}

# The command ends with CTest's own summaries: the runs that passed first,
# then any that failed, so that the last lines say what went wrong.
print_ctest_summaries() {
  ((${#ctest_runs[@]})) || return 0
  local passed=() failed=() log
  for log in "${ctest_runs[@]}"; do
    [[ -s "$log" ]] || continue
    if grep -q "^100% tests passed" "$log"; then passed+=("$log"); else failed+=("$log"); fi
  done
  echo "== CTest summaries"
  for log in "${passed[@]}" "${failed[@]}"; do
    # From CTest's summary line to the end of its output.
    sed -n '/% tests passed, /,$p' "$log"
  done
}

# The flake hunt: the ordinary suite again and again, every second run
# beside two busy loops, and each test that failed at least once with its
# count and where its first failure's output is kept.
hunt_flakes() {
  local runs="$1"
  shift
  local hunt
  hunt="$(mktemp -d /tmp/podium-flakes.XXXXXX)"
  local -A failures=() first=()
  local run load_pids=() loaded log
  for ((run = 1; run <= runs; run++)); do
    loaded=$((run % 2 == 0))
    load_pids=()
    if ((loaded)); then
      for _ in 1 2; do
        (while :; do :; done) &
        load_pids+=($!)
      done
    fi
    log="$hunt/run-$run.log"
    local started=$SECONDS
    ctest --test-dir "$build" --output-on-failure -j4 "$@" >"$log" 2>&1 || true
    ((${#load_pids[@]})) && kill "${load_pids[@]}" 2>/dev/null && wait "${load_pids[@]}" 2>/dev/null || true
    local summary failed_tests
    summary="$(grep -m1 '% tests passed, ' "$log" || echo "no summary: CTest did not finish")"
    printf 'run %2d of %d (%s): %s, %d s\n' "$run" "$runs" \
      "$( ((loaded)) && echo "beside a load of two" || echo "no extra load")" "$summary" $((SECONDS - started))
    failed_tests="$(sed -n '/The following tests FAILED:/,$p' "$log" |
      sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\) ([A-Za-z ]*)$/\1/p')"
    while IFS= read -r test; do
      [[ -n "$test" ]] || continue
      failures["$test"]=$((${failures["$test"]:-0} + 1))
      if [[ -z "${first["$test"]:-}" ]]; then
        # The failed test's own lines: from its result to the next test's.
        local out="$hunt/first-failure-$(printf '%s' "$test" | tr -c 'A-Za-z0-9._-' '_').log"
        awk -v name="$test" '
          /Test +#[0-9]+: / && index($0, ": " name " ") { keep = 1; print; next }
          keep && /^ *[0-9]+\/[0-9]+ Test +#|^ *Start +[0-9]+:/ { keep = 0 }
          keep { print }' "$log" >"$out"
        first["$test"]="$out (run $run)"
      fi
    done <<<"$failed_tests"
  done
  echo "== Flake hunt: $runs runs at -j4, every second one beside a load of two; logs in $hunt"
  if ((${#failures[@]} == 0)); then
    echo "No test failed."
    return 0
  fi
  local test
  for test in "${!failures[@]}"; do
    printf '%3d of %d  %s   first failure: %s\n' "${failures[$test]}" "$runs" "$test" "${first[$test]}"
  done | sort -rn
  return 1
}

case "${1:-}" in
run) install_missing "${build_packages[@]}" "${test_packages[@]}"; build_all; run_podium ;;
flakes)
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 flakes N [ctest options]" >&2; exit 2; }
  runs="$2"
  install_missing "${build_packages[@]}" "${test_packages[@]}"
  build_all
  shift 2
  hunt_flakes "$runs" "$@"
  ;;
test)
  trap 'stop_sanitized_build; [[ -z "$test_packages_pid" ]] || wait "$test_packages_pid"; print_step_times' EXIT
  step "install missing build packages" install_missing "${build_packages[@]}"
  start_test_packages
  step "build" build_all
  step "install missing test packages, rest" finish_test_packages
  run_tests
  ;;
*) echo "usage: $0 run|test|flakes N" >&2; exit 2 ;;
esac
