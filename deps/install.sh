#!/usr/bin/env bash
# Installs the Debian packages of the named lists in deps/packages.d (<name>.txt), skipping
# what is installed:
#   deps/install.sh                     the program's list (what bash run.sh needs)
#   deps/install.sh program tests bench what bash test.sh needs
#   deps/install.sh all                 every list (CI)
#   deps/install.sh --print [LIST...]   prints the packages of the lists, one a line
#   deps/install.sh --missing [LIST...] prints those of them not installed yet
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=install
case "${1:-}" in
  --print) mode=print; shift ;;
  --missing) mode=missing; shift ;;
esac
lists=("$@")
[ ${#lists[@]} -eq 0 ] && lists=(program)
if [ "${lists[0]}" = all ]; then
  lists=()
  for f in "$here"/packages.d/*.txt; do lists+=("$(basename "$f" .txt)"); done
fi
files=()
for l in "${lists[@]}"; do
  f="$here/packages.d/$l.txt"
  [ -f "$f" ] || { echo "deps/install.sh: no package list '$l' (deps/packages.d/$l.txt)" >&2; exit 2; }
  files+=("$f")
done
mapfile -t pkgs < <(cat "${files[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
if [ "$mode" = print ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "$mode" = missing ]; then
  [ ${#missing[@]} -gt 0 ] && printf '%s\n' "${missing[@]}"
  exit 0
fi
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
