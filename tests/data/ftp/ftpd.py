"""Test FTP server on 127.0.0.1 for the FTP client tests and the benchmark.

Usage: ftpd.py ROOT [--masquerade ADDR]
Prints the listening port on the first line of stdout, then serves until killed.
Users: "alice" / "secret" (full rights in ROOT, read-only below ROOT/readonly),
"nopass" with an empty password (read-only), and anonymous (read-only).
The banner is long, so the greeting is a multi-line 220 reply.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root = os.path.abspath(sys.argv[1])
    masquerade = None
    if "--masquerade" in sys.argv:
        masquerade = sys.argv[sys.argv.index("--masquerade") + 1]
    readonly = os.path.join(root, "readonly")
    os.makedirs(readonly, exist_ok=True)

    auth = DummyAuthorizer()
    auth.add_user("alice", "secret", root, perm="elradfmwMT")
    auth.override_perm("alice", readonly, perm="elr", recursive=True)
    auth.add_user("nopass", "", root, perm="elr")
    auth.add_anonymous(root, perm="elr")

    handler = FTPHandler
    handler.authorizer = auth
    handler.banner = ("Brevin test server ready. This greeting is deliberately longer than "
                      "seventy-five characters so it arrives as a multi-line reply.")
    handler.permit_foreign_addresses = False
    handler.use_sendfile = False
    handler.auth_failed_timeout = 0.05
    if masquerade:
        handler.masquerade_address = masquerade
    logging.basicConfig(level=logging.CRITICAL)

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.2, handle_exit=True)


if __name__ == "__main__":
    main()
