#!/usr/bin/env bash
# The news banner and the version block end to end: the headless game against the local HTTPS
# test server (tools/web/test_server.py). A new banner is shown large and stored, the blocked
# version freezes behind its notice and stays blocked with the server gone, and quitting while
# the server hangs on both requests exits at once.
set -euo pipefail
game="$1"
tools="$2"
work=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  server_pid=""
}
trap 'stop_server; rm -rf "$work"' EXIT

mkdir -p "$work/files/MarrowmereConnection" "$work/data"
version=$("$game" --version | sed 's/^Marrowmere //')
echo "https://maker.example/news" > "$work/files/MarrowmereConnection/MarrowmereMobileNews.txt"
printf 'Please update.\nMarrowmere Mobile %s Block\n' "$version" > "$work/files/MarrowmereConnection/MarrowmerePermission.txt"
# A 4x2 banner of our own pixels.
python3 - "$work/files/MarrowmereConnection/MarrowmereMobileNews.png" <<'PY'
import struct, sys, zlib
w, h = 4, 2
rows = b"".join(b"\0" + b"".join(bytes((40 * x, 80 * y, 120)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

start_server() {
  python3 "$tools/web/test_server.py" --root "$work/files" --ca-out "$work/ca.pem" > "$work/server.out" &
  server_pid=$!
  for _ in $(seq 100); do grep -q '^ready ' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
  url=$(sed -n 's/^ready //p' "$work/server.out")
  [ -n "$url" ] || { echo "the test server did not start"; exit 1; }
}

run_menu() { # $1: the server address; the rest: commands after the menu is aimed at it
  local address="$1"; shift
  { printf '%s\n' 'call GameDataManager.SetString "Menu First Run" "Done"' 'load Menu' \
      "set \"Menu Manager\":MenuManager.WebServerAddress \"$address\"" \
      "set \"Menu Manager\":MenuManager.WebServerCaFile \"$work/ca.pem\"" "$@"; } \
    | "$game" --headless --quiet --data-dir "$work/data" 2>>"$work/stderr"
}

start_server
out=$(run_menu "$url" 'news wait' 'active "Canvas/Update Panel"' 'time' | tail -3)
echo "$out" | sed -n 1p | grep -q '"banner":"large"' || { echo "no large banner: $out"; exit 1; }
echo "$out" | sed -n 1p | grep -q '"state":"shown"' || { echo "banner not shown: $out"; exit 1; }
echo "$out" | sed -n 1p | grep -q '"state":"blocked"' || { echo "not blocked: $out"; exit 1; }
[ "$(echo "$out" | sed -n 2p)" = "ok true" ] || { echo "no update notice: $out"; exit 1; }
echo "$out" | sed -n 3p | grep -q '"timeScale":0.0' || { echo "time runs while blocked: $out"; exit 1; }
grep -q 'Marrowmere Mobile' "$work/data/Permission Block Backup.json" || { echo "the list was not stored"; exit 1; }
grep -q '"MyStringValue":"iVBOR' "$work/data/News.json" || { echo "the banner was not stored as Base64 PNG"; exit 1; }

# The server gone: the stored list still blocks; the stored banner is kept.
stop_server
news_before=$(cat "$work/data/News.json")
out=$(run_menu "$url" 'news wait' | tail -1)
echo "$out" | grep -q '"state":"blocked"' || { echo "offline start not blocked: $out"; exit 1; }
echo "$out" | grep -q '"state":"nothing"' || { echo "offline banner: $out"; exit 1; }
[ "$(cat "$work/data/News.json")" = "$news_before" ] || { echo "the stored banner changed offline"; exit 1; }

# A hanging server: frames go on, and quitting does not wait for the 20 s timeout.
start_server
echo '{"*": "hang"}' > "$work/files/misbehave.json"
started=$(date +%s)
out=$(run_menu "$url" 'step 200' 'news' 'quit' | tail -2)
elapsed=$(( $(date +%s) - started ))
echo "$out" | sed -n 1p | grep -q '"state":"fetching text"' || { echo "not waiting on the hang: $out"; exit 1; }
[ "$elapsed" -lt 8 ] || { echo "quitting waited on the network ($elapsed s)"; exit 1; }
if grep -q '^\[error\]' "$work/stderr"; then echo "errors logged:"; cat "$work/stderr"; exit 1; fi
echo "news and version block ok"
