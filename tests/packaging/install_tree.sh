#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what is there.
# usage: install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected='bin/ostrel-cli
bin/ostrel-sim
bin/ostrel300
share/applications/org.ostrel.Ostrel300.desktop
share/bash-completion/completions/ostrel-cli
share/doc/ostrel300/changelog.gz
share/doc/ostrel300/copyright
share/icons/hicolor/scalable/apps/org.ostrel.Ostrel300.svg
share/man/man1/ostrel-cli.1.gz
share/man/man1/ostrel-sim.1.gz
share/man/man1/ostrel300.1.gz
share/metainfo/org.ostrel.Ostrel300.metainfo.xml'
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "FAIL: installed files differ from the list:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "ok: the installed files"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.ostrel.Ostrel300.desktop"
  echo "ok: desktop-file-validate"
else
  echo "skipped: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.ostrel.Ostrel300.metainfo.xml"
  echo "ok: appstreamcli validate"
else
  echo "skipped: appstreamcli is not installed"
fi
# The man pages are readable roff.
# Each page is read whole before it is searched: grep -q stops reading at its first match, and
# under pipefail the writer it leaves behind fails the pipe whenever it had more to write.
for page in ostrel300 ostrel-cli ostrel-sim; do
  gzip -t "$prefix/share/man/man1/$page.1.gz"
  text=$(zcat "$prefix/share/man/man1/$page.1.gz")
  grep -q '^\.SH EXIT STATUS' <<<"$text"
done
grep -q 'Ostrel300/Ostrel300\.ini' <<<"$(zcat "$prefix/share/man/man1/ostrel300.1.gz")"
# Every option ostrel-sim --help shows is in its page.
sim_page=$(zcat "$prefix/share/man/man1/ostrel-sim.1.gz" | sed 's/\\-/-/g')
for option in $("$prefix/bin/ostrel-sim" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  if ! grep -q -- "$option" <<<"$sim_page"; then
    echo "FAIL: the ostrel-sim man page does not list $option"
    exit 1
  fi
done
echo "ok: the man pages"

# The changelog is the package's own: compressed without a name or time, newest entry
# of this version; the metainfo's release date is that entry's, not the build's.
gzip -t "$prefix/share/doc/ostrel300/changelog.gz"
head=$(zcat "$prefix/share/doc/ostrel300/changelog.gz" | sed -n 1p)
if [ "$head" != "ostrel300 ($version) unstable; urgency=medium" ]; then
  echo "FAIL: the changelog starts '$head'"
  exit 1
fi
trailer=$(zcat "$prefix/share/doc/ostrel300/changelog.gz" | grep '^ -- ' | sed -n 1p)
date=$(date -u -d "${trailer##*>  }" +%Y-%m-%d)
if ! grep -q "<release version=\"$version\" date=\"$date\"/>" "$prefix/share/metainfo/org.ostrel.Ostrel300.metainfo.xml"; then
  echo "FAIL: the metainfo's release is not version $version of $date"
  exit 1
fi
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$prefix/share/doc/ostrel300/copyright"
echo "ok: changelog, copyright and release date"

for program in ostrel-cli ostrel-sim ostrel300; do
  out=$("$prefix/bin/$program" --version)
  if [ "$out" != "$program $version" ]; then
    echo "FAIL: $program --version printed '$out', expected '$program $version'"
    exit 1
  fi
  echo "ok: $out"
done
echo "install: all checks passed"
