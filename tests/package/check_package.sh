#!/usr/bin/env bash
# check_package.sh BUILD_DIR VERSION
# Builds the Debian package from BUILD_DIR, unpacks it into a temporary root
# and checks what a teacher's machine gets: the files in their places, a
# valid menu entry and metadata, the dependencies, a program that runs, and
# no lintian errors.
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/podium_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no package at $deb"

# Dependencies: the Qt libraries found by dpkg-shlibdeps, and what is
# loaded at run time without being linked.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6 libespeak-ng1 \
         qt6-qpa-plugins espeak-ng-data fonts-noto-cjk; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
[[ "$(dpkg-deb -f "$deb" Section)" == education ]] || fail "section"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/podium \
         usr/share/podium/art/toolbar/back_Image.png \
         usr/share/podium/art/pointer/JB_zz.png \
         "usr/share/podium/data/名单.txt" \
         "usr/share/podium/使用帮助.doc" \
         usr/share/podium/Help.rtf \
         usr/share/applications/podium.desktop \
         usr/share/metainfo/org.example.Podium.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/podium.svg \
         usr/share/icons/hicolor/48x48/apps/podium.png \
         usr/share/icons/hicolor/256x256/apps/podium.png \
         usr/share/man/man1/podium.1.gz \
         usr/share/doc/podium/copyright \
         usr/share/doc/podium/changelog.gz; do
  [[ -f "$root/$f" ]] || fail "missing /$f"
done
# The demonstration program is a program in the package's private folder,
# not among the data templates.
[[ -x "$root/usr/lib/podium/podium-demo" ]] || fail "missing the demonstration program /usr/lib/podium/podium-demo"
[[ ! -e "$root/usr/share/podium/data/演示" ]] || fail "a program among the data templates"
if find "$root/usr/share/podium/data" -type f -perm /111 | grep -q .; then fail "an executable among the data templates"; fi
# The templates are the shipped ones, never a developer's settings.
[[ ! -e "$root/usr/share/podium/data/jbset.ini" ]] || fail "settings file in the templates"
# Only what an install needs.
if find "$root" -path '*/tests/*' -o -name '*.a' | grep -q .; then fail "test or library files in the package"; fi

desktop-file-validate "$root/usr/share/applications/podium.desktop" || fail "desktop entry"
grep -q '^StartupWMClass=Podium$' "$root/usr/share/applications/podium.desktop" || fail "StartupWMClass"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.Podium.metainfo.xml" || fail "AppStream metainfo"

# The unpacked program runs, without a display, from its new place.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/podium" --version)" || fail "podium --version"
[[ "$out" == "podium $version" ]] || fail "version said '$out'"
zcat "$root/usr/share/man/man1/podium.1.gz" | grep -qF '.B \-\-data DIR' || fail "manual page without --data"

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.log" || fail "lintian errors"
echo "package checked: $deb"
