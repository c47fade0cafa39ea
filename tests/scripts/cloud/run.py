#!/usr/bin/env python3
"""Runs a driver script that needs our services: starts kitchora_cloud on the loopback address with a
content folder (a version table and three news pictures) and a stand-in service whose sign-in answers 200
without a session, writes their addresses into the script (@CLOUD@, @CONTENT@, @BADCLOUD@, @DIR@ for a
folder of its own, @PICTURE1@ to @PICTURE3@ for the names the news pictures are shown under), and fails on
any "error" answer of the driver."""
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib


def picture_name(url):
    """The name the game shows a downloaded picture under: its link's 64-bit FNV-1a hash."""
    h = 1469598103934665603
    for byte in url.encode():
        h ^= byte
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "Downloaded/%016x" % h


def png(r, g, b, size=32):
    """A small one-colour PNG picture."""
    row = b"\x00" + bytes((r, g, b)) * size
    raw = row * size
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class NoSession(http.server.BaseHTTPRequestHandler):
    """Answers every sign-in 200 with a body that holds no session."""
    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(min(length, 1 << 16))
        body = b'{"ok": true}'
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    driver, cloud, script, out = sys.argv[1:5]
    folder = tempfile.mkdtemp(prefix="kitchora-cloud-script-")
    service = None
    stand_in = None
    try:
        content = os.path.join(folder, "content")
        os.makedirs(os.path.join(content, "pictures", "news"))
        with open(os.path.join(content, "CurrentVersion.csv"), "w") as f:
            f.write("v\n1886\n")
        for i, colour in enumerate([(220, 60, 40), (40, 160, 70), (50, 90, 210)], start=1):
            with open(os.path.join(content, "pictures", "news", f"{i}.png"), "wb") as f:
                f.write(png(*colour))
        service = subprocess.Popen(
            [cloud, "--listen", "127.0.0.1:0", "--threads", "2", "--hash-threads", "2", "--store",
             "sqlite:" + os.path.join(folder, "cloud.db"), "--content", content],
            stdout=subprocess.PIPE, stderr=open(os.path.join(folder, "service.log"), "w"), text=True)
        line = service.stdout.readline().strip()
        if not line.startswith("listening on 127.0.0.1:"):
            sys.exit("the cloud service did not start: " + line)
        base = "http://" + line.split()[-1]
        stand_in = http.server.ThreadingHTTPServer(("127.0.0.1", 0), NoSession)
        threading.Thread(target=stand_in.serve_forever, daemon=True).start()
        values = {"@CLOUD@": base, "@CONTENT@": base + "/content",
                  "@BADCLOUD@": "http://127.0.0.1:%d" % stand_in.server_address[1], "@DIR@": folder}
        for i in range(1, 4):
            values["@PICTURE%d@" % i] = picture_name(base + "/content/pictures/news/%d.png" % i)
        with open(script) as f:
            text = f.read()
        for key, value in values.items():
            text = text.replace(key, value)
        run = subprocess.run([driver], input=text, capture_output=True, text=True, timeout=600)
        os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
        with open(out, "w") as f:
            f.write(run.stdout)
        errors = [l for l in run.stdout.splitlines() if l.startswith("error")]
        if run.returncode != 0 or errors:
            sys.exit("driver answered with an error (%s); output in %s" % ("; ".join(errors[:3]), out))
    finally:
        if stand_in:
            stand_in.shutdown()
        if service:
            service.terminate()
            service.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
