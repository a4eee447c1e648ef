"""Prints, as JSON, the raw href of every <a> start tag of each page named on the command
line, as Python's standard html.parser sees them. Pages are read as Latin-1 so every byte
stays one character; attribute values are left as written (entities not expanded)."""
import html.parser
import json
import sys

html.parser.unescape = lambda s: s   # keep attribute values as written


class Hrefs(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.hrefs = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            for name, value in attrs:
                if name == "href":
                    self.hrefs.append(value if value is not None else "")
                    break


result = {}
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    cut = text.find("\0")
    if cut >= 0:
        text = text[:cut]
    p = Hrefs()
    p.feed(text)
    p.close()
    result[path] = p.hrefs
json.dump(result, sys.stdout)
