#!/usr/bin/python3
"""A one-line TCP responder for the whois and finger tests, on 127.0.0.1.

    line_peer.py MODE [N]

Prints "PORT <port>" once listening. For each connection it reads one line (up to LF),
prints "GOT <hex of the line, line end included>", answers as MODE says and closes:
  lines N     N lines "answer line <i>" ending in CR LF
  big N       N bytes in lines of 79 letters and CR LF
  endless     lines until the client hangs up
  longline N  N bytes "x" without a line end
  close       closes at once, reading nothing
"""
import socket
import sys


def read_line(conn):
    data = b""
    while not data.endswith(b"\n"):
        chunk = conn.recv(1)
        if not chunk:
            break
        data += chunk
    return data


def answer(conn, mode, n):
    if mode == "lines":
        conn.sendall(b"".join(b"answer line %d\r\n" % (i + 1) for i in range(n)))
    elif mode == "big":
        line = b"a" * 79 + b"\r\n"
        sent = 0
        while sent < n:
            piece = line * 800
            conn.sendall(piece)
            sent += len(piece)
    elif mode == "endless":
        line = b"e" * 79 + b"\r\n"
        while True:
            conn.sendall(line * 800)
    elif mode == "longline":
        conn.sendall(b"x" * n)


def main():
    mode = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    print("PORT %d" % server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        try:
            if mode != "close":
                line = read_line(conn)
                print("GOT %s" % line.hex(), flush=True)
                answer(conn, mode, n)
        except OSError:
            pass
        finally:
            conn.close()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
