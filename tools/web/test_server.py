#!/usr/bin/env python3
"""A local HTTPS server for the tests of the game's web requests (the news banner, the
version-block list). It serves the files of a folder over TLS with a self-signed certificate
made when it starts, and misbehaves on request, so that the tests go through the real libcurl
path against a server that answers 500, resets, hangs, is slow, sends too much or shows a
certificate the client must refuse.

    python3 tools/web/test_server.py --root DIR --ca-out FILE [--certificate good|untrusted|wrong-host]

It prints one line, "ready https://127.0.0.1:PORT/", once it accepts connections, and stops on
SIGTERM or SIGINT, and with --exit-with-stdin also when its standard input closes (so a test
that dies takes it along).

Per request it reads DIR/misbehave.json, a JSON object from a request path (or "*" for every
path) to one of:
    "error:CODE"     answers CODE with a short body
    "reset"          reads the request, then resets the connection
    "hang"           reads the request and never answers
    "slow:SECONDS"   waits, then answers normally
    "huge"           200 with a Content-Length of 64 MiB, streamed
    "huge-chunked"   200, chunked, no length, 64 MiB streamed
Each request's path is appended to DIR/requests.log.
Needs only the standard library and the openssl command."""

import argparse
import http.server
import json
import os
import shutil
import signal
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

HUGE = 64 * 1024 * 1024


def make_certificate(folder, name, alt_names):
    """A self-signed certificate (its own authority) with the given subjectAltName."""
    key = os.path.join(folder, name + ".key")
    cert = os.path.join(folder, name + ".pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=Marrowmere test server",
                    "-addext", "subjectAltName=" + alt_names,
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=critical,digitalSignature,keyCertSign"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "MarrowmereTestServer/1"

    def log_message(self, fmt, *args):
        pass  # stdout carries only the ready line

    def rules(self):
        try:
            with open(os.path.join(self.server.root, "misbehave.json"), encoding="utf-8") as f:
                rules = json.load(f)
            return rules if isinstance(rules, dict) else {}
        except (OSError, ValueError):
            return {}

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        with self.server.log_lock, open(os.path.join(self.server.root, "requests.log"), "a", encoding="utf-8") as f:
            f.write(path + "\n")
        rules = self.rules()
        mode = rules.get(path, rules.get("*", ""))
        if mode.startswith("error:"):
            return self.answer(int(mode[6:]), b"the test server was told to fail\n")
        if mode == "reset":
            # SO_LINGER with a zero timeout: close() sends RST instead of FIN.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
            return
        if mode == "hang":
            self.server.stopping.wait()
            self.close_connection = True
            return
        if mode.startswith("slow:"):
            self.server.stopping.wait(float(mode[5:]))
        if mode in ("huge", "huge-chunked"):
            return self.stream_huge(chunked=(mode == "huge-chunked"))
        self.serve_file(path)

    def serve_file(self, path):
        parts = [p for p in path.split("/") if p]
        if not parts or any(p in (".", "..") or p.startswith(".") for p in parts):
            return self.answer(404, b"not found\n")
        file = os.path.join(self.server.root, *parts)
        if os.path.basename(file) in ("misbehave.json", "requests.log") or not os.path.isfile(file):
            return self.answer(404, b"not found\n")
        with open(file, "rb") as f:
            body = f.read()
        kind = "image/png" if file.endswith(".png") else "text/plain; charset=utf-8"
        self.answer(200, body, kind)

    def answer(self, code, body, kind="text/plain; charset=utf-8"):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream_huge(self, chunked):
        block = b"x" * 65536
        try:
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            if chunked:
                self.send_header("Transfer-Encoding", "chunked")
            else:
                self.send_header("Content-Length", str(HUGE))
            self.end_headers()
            for _ in range(HUGE // len(block)):
                if self.server.stopping.is_set():
                    break
                if chunked:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
                else:
                    self.wfile.write(block)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up, as it should
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True  # a hanging handler never holds up the stop

    def __init__(self, root, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.root = root
        self.context = context
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()

    def finish_request(self, request, client_address):
        # The handshake runs in the handler's thread, so a client that stalls it (or refuses the
        # certificate) never blocks the accept loop.
        try:
            request.settimeout(30)
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(tls, client_address)
        finally:
            try:
                tls.close()
            except OSError:
                pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", required=True, help="the folder whose files are served")
    parser.add_argument("--ca-out", required=True, help="where to write the certificate clients should trust")
    parser.add_argument("--certificate", choices=["good", "untrusted", "wrong-host"], default="good",
                        help="good: the trusted certificate for 127.0.0.1; untrusted: another self-signed one; "
                             "wrong-host: the trusted certificate names another host")
    parser.add_argument("--exit-with-stdin", action="store_true", help="stop when standard input closes")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="marrowmere-cert-")
    try:
        trusted_names = "DNS:wrong.host.example" if args.certificate == "wrong-host" else "IP:127.0.0.1,DNS:localhost"
        trusted = make_certificate(folder, "trusted", trusted_names)
        shown = trusted
        if args.certificate == "untrusted":
            shown = make_certificate(folder, "untrusted", "IP:127.0.0.1,DNS:localhost")
        shutil.copyfile(trusted[0], args.ca_out)

        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(shown[0], shown[1])
        server = Server(os.path.abspath(args.root), context)

        def stop(*_):
            server.stopping.set()
            threading.Thread(target=server.shutdown, daemon=True).start()

        signal.signal(signal.SIGTERM, stop)
        signal.signal(signal.SIGINT, stop)

        def watch_stdin():
            try:
                while sys.stdin.buffer.read(1):
                    pass
            except (OSError, ValueError):
                pass
            stop()

        if args.exit_with_stdin:
            threading.Thread(target=watch_stdin, daemon=True).start()
        print("ready https://127.0.0.1:%d/" % server.server_address[1], flush=True)
        server.serve_forever(poll_interval=0.1)
        server.server_close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
