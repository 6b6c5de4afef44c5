#!/usr/bin/env bash
# Runs scripts/debian-mirror on made-up apt folders, one case each: the
# folder's files, then what it must print (or, after "fails:", what its error
# must say).
#   debian_mirror_test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export EXAM_DEBIAN_CODENAME=trixie # not the host's release: the cases name their own
failures=0

# case NAME EXPECTED [FILE CONTENT]...: FILE is relative to the apt folder.
case_() {
  local name=$1 expected=$2 etc="$work/$1" out status=0
  shift 2
  mkdir -p "$etc/sources.list.d"
  while (($#)); do printf '%s' "$2" >"$etc/$1"; shift 2; done
  out=$("$script" "$etc" 2>&1) || status=$?
  if [[ "$expected" == fails:* ]]; then
    ((status != 0)) && [[ "$out" == *"${expected#fails:}"* ]] && return
  else
    ((status == 0)) && [[ "$out" == "$expected" ]] && return
  fi
  echo "FAIL $name: expected '$expected', got (status $status) '$out'" >&2
  failures=$((failures + 1))
}

case_ deb822-folded http://archive.example.org/debian \
  sources.list.d/debian.sources 'Types: deb
URIs: http://security.example.org/debian-security
Suites: trixie-security
Components: main

# a comment between stanzas
Types: deb deb-src
URIs:
 http://archive.example.org/debian/
Suites: trixie-updates
 trixie
Components: main
'

case_ deb822-disabled http://second.example.org/debian \
  sources.list.d/a.sources 'Types: deb
URIs: http://first.example.org/debian
Suites: trixie
Enabled: No
' \
  sources.list.d/b.sources 'Types: deb-src
URIs: http://source.example.org/debian
Suites: trixie

Types: deb
URIs: http://second.example.org/debian
Suites: trixie
'

case_ one-line-options http://archive.example.org/debian \
  sources.list '# deb http://commented.example.org/debian trixie main
deb-src http://source.example.org/debian trixie main
deb http://other.example.org/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://archive.example.org/debian trixie main
'

case_ none-found "fails:none found under $work/none-found"

case_ no-archive "fails:$work/no-archive/sources.list.d/x.list" \
  sources.list.d/x.list 'deb http://security.example.org/debian-security trixie-security main
deb http://third-party.example.org/repo stable main
'

((failures == 0)) || exit 1
echo "debian-mirror: every case passed"
