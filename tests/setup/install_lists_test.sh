#!/usr/bin/env bash
# deps/install.sh on a machine where nothing is installed yet (dpkg-query, apt-get and sudo
# stand in, recording what they are asked): what run.sh installs builds and runs the
# program and holds no test tool and no package that starts a service; what test.sh
# installs holds every test tool.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$@" >> "$APT_LOG"
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$work/bin/"*
fail() { echo "FAIL: $*" >&2; exit 1; }

installed() { # the packages `deps/install.sh $@` asks apt-get to install
  APT_LOG="$work/apt.log" PATH="$work/bin:$PATH" "$root/deps/install.sh" "$@"
  grep -- '^install ' "$work/apt.log" | tr ' ' '\n' | grep -v -e '^install$' -e '^-y$' -e '^--no-install-recommends$' | sort -u
  rm -f "$work/apt.log"
}

# run.sh: the program's list, as deps/install.sh prints it, and nothing else.
grep -q 'deps/install.sh program$' "$root/run.sh" || fail "run.sh does not install the program's list"
program=$(installed program)
[ "$program" = "$("$root/deps/install.sh" --print program)" ] || fail "the program's list is not what is installed"
for p in qt6-base-dev libsqlite3-dev cmake ninja-build build-essential; do
  grep -qx "$p" <<<"$program" || fail "run.sh would not install $p"
done
for p in vsftpd libgtest-dev googletest libbenchmark-dev python3-pyftpdlib hunspell clang xvfb; do
  grep -qx "$p" <<<"$program" && fail "run.sh would install $p"
done

# test.sh: the program, the tests and the benchmarks, still without any service.
grep -q 'deps/install.sh program tests bench$' "$root/test.sh" || fail "test.sh does not install the test lists"
tests=$(installed program tests bench)
for p in qt6-base-dev libgtest-dev libgmock-dev googletest python3-pyftpdlib libxml2-utils libbenchmark-dev wamerican; do
  grep -qx "$p" <<<"$tests" || fail "test.sh would not install $p"
done
grep -qx vsftpd <<<"$tests" && fail "test.sh would install vsftpd"
# CI takes every list.
grep -qx vsftpd <<<"$("$root/deps/install.sh" --print all)" || fail "CI would not install vsftpd"
echo ok
