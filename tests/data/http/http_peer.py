#!/usr/bin/python3
"""An HTTP server on 127.0.0.1 for the HTTP client and link tree tests.

    http_peer.py ROOT LOGFILE

Prints "PORT <port>" once listening. Every request line is appended to LOGFILE, and the
request's decoded path and query values (a JSON line {"path": ..., "query": [[name, value],
...]}) to LOGFILE.query. Paths:
  /echo...            any method: the reply body is the request as received (request line,
                      header lines, blank line, body)
  /status/NNN         that status with the body "status NNN"
  /trickle?pieces=N&ms=M&size=S
                      N pieces of S bytes, M ms apart, no Content-Length (HTTP/1.0 close)
  /redirect/N         302 to /redirect/N-1; /redirect/0 answers "arrived"
  /loop               302 to itself
  /away               302 to an https address
  /slow/PATH?ms=M&pieces=K
                      the file ROOT/PATH in K pieces (4), M ms (150) apart
  http://...          (an absolute address: a forward proxy's request) "proxied <address>"
  anything else       the file under ROOT
"""
import json
import os
import sys
import time
import urllib.parse
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

ROOT = sys.argv[1]
LOG = sys.argv[2]


class Handler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=ROOT, **kwargs)

    def log_message(self, fmt, *args):
        pass

    def record(self):
        with open(LOG, "a", encoding="latin-1") as f:
            f.write(self.requestline + "\n")
        url = urllib.parse.urlsplit(self.path)
        with open(LOG + ".query", "a", encoding="utf-8") as f:
            f.write(json.dumps({"path": urllib.parse.unquote(url.path),
                                "query": urllib.parse.parse_qsl(url.query, keep_blank_values=True)}) + "\n")

    def reply(self, code, body, headers=()):
        self.send_response(code)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def route(self):
        self.record()
        path = self.path
        if "://" in path:
            return self.reply(200, b"proxied " + path.encode("latin-1"))
        url = urllib.parse.urlsplit(path)
        query = urllib.parse.parse_qs(url.query)
        arg = lambda name, default: int(query.get(name, [default])[0])
        if url.path.startswith("/echo"):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length) if length else b""
            head = self.raw_requestline + b"".join(
                ("%s: %s\r\n" % (k, v)).encode("latin-1") for k, v in self.headers.items())
            return self.reply(200, head + b"\r\n" + body, [("Content-Type", "text/plain")])
        if url.path.startswith("/status/"):
            code = int(url.path[8:])
            return self.reply(code, b"status %d" % code)
        if url.path == "/trickle":
            self.send_response(200)
            self.end_headers()
            try:
                for i in range(arg("pieces", 10)):
                    self.wfile.write(b"%c" % (ord("a") + i % 26) * arg("size", 10))
                    self.wfile.flush()
                    time.sleep(arg("ms", 50) / 1000.0)
            except OSError:
                pass
            return None
        if url.path.startswith("/redirect/"):
            n = int(url.path[10:])
            if n == 0:
                return self.reply(200, b"arrived")
            return self.reply(302, b"moved", [("Location", "/redirect/%d" % (n - 1))])
        if url.path == "/loop":
            return self.reply(302, b"again", [("Location", "/loop")])
        if url.path == "/away":
            return self.reply(302, b"away", [("Location", "https://127.0.0.1/secure")])
        if url.path.startswith("/slow/"):
            with open(os.path.join(ROOT, url.path[6:]), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            pieces = max(1, arg("pieces", 4))
            step = (len(data) + pieces - 1) // pieces
            try:
                for i in range(0, len(data), step):
                    self.wfile.write(data[i:i + step])
                    self.wfile.flush()
                    time.sleep(arg("ms", 150) / 1000.0)
            except OSError:
                pass
            return None
        return "file"

    def do_GET(self):
        if self.route() == "file":
            super().do_GET()

    def do_HEAD(self):
        if self.route() == "file":
            super().do_HEAD()

    def do_POST(self):
        if self.route() == "file":
            self.reply(405, b"no")

    do_PUT = do_POST


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


server = Server(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
