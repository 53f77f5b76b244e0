#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager would, then checks what a desktop needs:
# a desktop entry and AppStream metainfo that validate, the icon in the hicolor theme, and a
# program that finds its sound plugin there at its first click.
#   install_check.sh <build folder>
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
app_id=org.example.VantorIII
prefix=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$prefix"' EXIT

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  local w0 w1 w2 w3 h0 h1 h2 h3
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((w0 << 24) + (w1 << 16) + (w2 << 8) + w3))x$(((h0 << 24) + (h1 << 16) + (h2 << 8) + h3))"
}

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo"
# What a software centre shows: licence, developer, home page, and screenshots that are the
# README's own pictures at their real sizes.
for element in project_license developer_name 'url type="homepage"' 'screenshot type="default"'; do
  grep -q "<$element" "$metainfo" || { echo "metainfo lacks <$element>" >&2; exit 1; }
done
grep -o '<image type="source"[^<]*' "$metainfo" | while read -r image; do
  picture=$source/docs/${image##*/}
  width=${image#*width=\"}; width=${width%%\"*}
  height=${image#*height=\"}; height=${height%%\"*}
  [ "$(png_size "$picture")" = "${width}x$height" ] \
    || { echo "screenshot $picture is not ${width}x$height" >&2; exit 1; }
done
test -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
  [ "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")" = "${size}x$size" ]
done
# The manual page reads without a formatter's warning.
[ -z "$(man --warnings -l "$prefix/share/man/man1/vantor3.1.gz" 2>&1 >/dev/null)" ]

# A returning user, so that no first-run welcome holds the start up.
mkdir -p "$prefix/config/vantor3"
sqlite3 "$prefix/config/vantor3/settings.sqlite3" \
  "CREATE TABLE settings(app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,
     value TEXT NOT NULL, section_folded TEXT NOT NULL, key_folded TEXT NOT NULL,
     PRIMARY KEY(app, section_folded, key_folded)) WITHOUT ROWID;
   INSERT INTO settings VALUES('Vantor III', 'Settings', 'FirstTime', 'False', 'settings',
     'firsttime');"
# Asked for My Categories, the start clicks the main menu's button, which plays the click sound.
XDG_CONFIG_HOME="$prefix/config" QT_QPA_PLATFORM=offscreen "$prefix/bin/vantor3" --my-categories &
pid=$!
for _ in $(seq 100); do
  grep -q "/vantor_sound.so" "/proc/$pid/maps" && exit 0
  sleep 0.1
done
echo "the installed program did not load its sound plugin" >&2
exit 1
