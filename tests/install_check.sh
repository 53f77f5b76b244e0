#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager would, then checks what a desktop needs:
# a desktop entry and AppStream metainfo that validate, the icon in the hicolor theme, and a
# program that finds its sound plugin there once its windows are up.
#   install_check.sh <build folder>
set -euo pipefail
build=$1
app_id=org.example.VantorIII
prefix=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
test -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 \
    "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [ $(((w2 << 8) + w3)) = "$size" ] && [ $(((h2 << 8) + h3)) = "$size" ] && [ "$w0$w1$h0$h1" = 0000 ]
done

# A returning user, so that no first-run welcome holds the start up.
mkdir -p "$prefix/config/vantor3"
sqlite3 "$prefix/config/vantor3/settings.sqlite3" \
  "CREATE TABLE settings(app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,
     value TEXT NOT NULL, section_folded TEXT NOT NULL, key_folded TEXT NOT NULL,
     PRIMARY KEY(app, section_folded, key_folded)) WITHOUT ROWID;
   INSERT INTO settings VALUES('Vantor III', 'Settings', 'FirstTime', 'False', 'settings',
     'firsttime');"
XDG_CONFIG_HOME="$prefix/config" QT_QPA_PLATFORM=offscreen "$prefix/bin/vantor3" &
pid=$!
for _ in $(seq 100); do
  grep -q "/vantor_sound.so" "/proc/$pid/maps" && exit 0
  sleep 0.1
done
echo "the installed program did not load its sound plugin" >&2
exit 1
