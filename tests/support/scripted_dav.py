#!/usr/bin/env python3
"""A small CardDAV server for the tests that answers as a sane server does, or, when told,
as a broken, misconfigured or hostile one.

It listens on 127.0.0.1 (the server a client is set up with) and on 127.0.0.2 (another
host, the same server behind it) and prints "PORTS <port> <other port>" once both listen.
Every request on either address is logged with whether it carried a password.

Without a password it answers only these, for the test that drives it:
  POST /control/mode          the body names the faults ("sane": none), see below
  POST /control/card/<name>   the body is a card, stored as another client would
  POST /control/fifo          the body is the path the "photo=fifo" fault's cards name
  POST /control/release       the stores "put=held" holds are answered
  POST /control/remake        the address book deleted and made anew: no cards
  GET  /control/state         {"cards": {href: card}, "log": [{host, method, path, auth}],
                               "endless": how many endless answers are still being written}

A fault says where the server goes wrong and how, "where=how", several joined by ";", so
that a test's row reads as what the server does; each is looked up by fault(where) at the
one place it acts:
  auth=refuse                     every request refused (401)
  auth=digest-md5|digest-sha256   sign-in by Digest (RFC 7616, qop=auth) instead of Basic
  server=gone                     every connection closed unanswered, as by a server gone
  redirect=elsewhere|https|nowhere  every request sent on to the other host, to https, or
                                  to no place
  principal=elsewhere, home=elsewhere  discovery names a step on the other host
  moved=301|302|307|308           as behind a proxy at /dav/: "/", "/dav" and the well-known
                                  address are sent on to "/dav/" (which answers as "/" does),
                                  every other path under "/dav/" to the same path without it
  books=two                       the home holds a second address book, "Familie" (empty)
  hrefs=absolute|respelt|elsewhere|climbing  how listings spell the cards' hrefs
  listing=cut, sync=cut           the listing of versions, or the change list, cut off (with
                                  listing=cut the change list is refused, so it is used)
  answers=chunked-cut|malformed|endless|trickle  every listing and change list so (endless:
                                  256 MB, four times what a client takes)
  fetch=changed-meanwhile         another client changes a card between listing and fetch
  multiget=cut|elsewhere          the fetch cut off, or naming a card on the other host
  put=fail-every-second|slow|held  every second store fails (500); each store answers 1.5 s
                                  late, the card taken at once; or each store's answer waits
                                  until the test releases it, the card taken at once
  photo=/dev/zero|fifo            fetched cards carry a picture naming that path
"""

import base64
import hashlib
import html
import json
import re
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

USER, PASSWORD = "tester", "hostile pass"
PRINCIPAL, HOME, BOOK = "/principals/tester/", "/home/tester/", "/home/tester/book/"
FAMILY = "/home/tester/family/"

lock = threading.Lock()
cards = {}  # name -> (etag, bytes)
changes = []  # names in the order they changed; a sync token is an index into it
log = []
mode = "sane"
fifo = ""
released = threading.Event()
counter = 0
endless = 0  # endless answers being written: their clients have not hung up yet
puts = 0
ports = {}


NONCE = "dcd98b7102dd2f0e8b11d0f600bfb0c093"


def digest_signed(auth, method, algorithm):
    """Whether an Authorization header signs this request by Digest with the password."""
    if not auth.startswith("Digest "):
        return False
    fields = dict((k.strip().lower(), v.strip().strip('"'))
                  for k, v in re.findall(r'(\w+)=("[^"]*"|[^,]*)', auth[7:]))
    def h(text):
        return hashlib.new("sha256" if algorithm == "SHA-256" else "md5", text.encode()).hexdigest()
    if fields.get("username") != USER or fields.get("nonce") != NONCE or \
            fields.get("algorithm", "MD5").upper() != algorithm or fields.get("qop") != "auth":
        return False
    ha1 = h("%s:%s:%s" % (USER, fields.get("realm", ""), PASSWORD))
    ha2 = h("%s:%s" % (method, fields.get("uri", "")))
    return fields.get("response") == h(":".join(
        [ha1, NONCE, fields.get("nc", ""), fields.get("cnonce", ""), "auth", ha2]))


def fault(where):
    """How the server goes wrong at where ("hrefs", "put", ...), from the faults the test set
    ("hrefs=absolute;put=slow"); empty where it answers as a sane server."""
    for pair in mode.split(";"):
        name, _, how = pair.partition("=")
        if name == where:
            return how
    return ""


def next_etag():
    global counter
    counter += 1
    return '"e%d"' % counter


def store(name, card):
    cards[name] = (next_etag(), card)
    changes.append(name)


def card_name(href):
    path = urllib.parse.unquote(urllib.parse.urlsplit(href).path)
    return path[len(BOOK):] if path.startswith(BOOK) and "/" not in path[len(BOOK):] else None


def spelt(name):
    """A card's href as the mode spells it."""
    if fault("hrefs") == "absolute":
        return "http://127.0.0.1:%d%s%s" % (ports["main"], BOOK, name)
    if fault("hrefs") == "respelt":
        return "/home/tester/./x/../book/" + urllib.parse.quote(name, safe="").replace("-", "%2d")
    if fault("hrefs") == "elsewhere":
        return "http://127.0.0.2:%d%s%s" % (ports["other"], BOOK, name)
    if fault("hrefs") == "climbing":
        return BOOK + "../../../etc/" + name
    return BOOK + name


def response(href, props="", status=None):
    body = "<d:response><d:href>%s</d:href>" % html.escape(href)
    if status:
        body += "<d:status>HTTP/1.1 %s</d:status>" % status
    if props:
        body += "<d:propstat><d:prop>%s</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>" % props
    return body + "</d:response>"


def multistatus(parts, token=None):
    text = '<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" ' \
           'xmlns:c="urn:ietf:params:xml:ns:carddav">' + "".join(parts)
    if token is not None:
        text += "<d:sync-token>%s</d:sync-token>" % token
    return (text + "</d:multistatus>").encode()


def card_props(name, with_data):
    etag, card = cards[name]
    if fault("photo") and with_data:  # a picture that names a file of this machine
        path = fifo if fault("photo") == "fifo" else fault("photo")
        card = card.replace(b"END:VCARD", b"PHOTO;X-VELMORA-PATH=" + path.encode() +
                            b";ENCODING=b;TYPE=PNG:iVBORw0KGgo=\r\nEND:VCARD")
    props = "<d:getetag>%s</d:getetag>" % html.escape(etag)
    if with_data:
        props += "<c:address-data>%s</c:address-data>" % html.escape(card.decode())
    return props


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def body(self):
        return self.request_body

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer_xml(self, body, cut=None, trickle=False):
        """207 with the whole length announced; cut: how many bytes really go out."""
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if trickle:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.2)
            return
        self.wfile.write(body if cut is None else body[:cut])
        if cut is not None:
            self.close_connection = True

    def chunked_cut(self, body):
        """207 in chunks that end before the last one."""
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        part = body[: len(body) // 3]
        self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
        self.close_connection = True

    def endless_xml(self):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = (response(BOOK + "x.vcf", "<d:getetag>\"x\"</d:getetag>") * 2000).encode()
        global endless
        endless += 1
        lock.release()  # the state is asked meanwhile: is the client still reading?
        # Four times the most a client takes, and no more: Qt may read on after its
        # client gave the answer up, and would fill the test's memory.
        try:
            for _ in range(4 * 64 * 1024 * 1024 // len(chunk)):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass
        self.close_connection = True
        lock.acquire()
        endless -= 1

    def handle_one(self):
        path = urllib.parse.urlsplit(self.path).path
        # Read before any answer, so that the connection stays at the next request.
        self.request_body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if path.startswith("/control/"):
            return self.control(path)
        if fault("server") == "gone":
            self.close_connection = True
            return
        auth = self.headers.get("Authorization", "")
        with lock:
            log.append({"host": self.server.server_address[0], "method": self.command,
                        "path": path, "auth": bool(auth)})
        if fault("auth").startswith("digest-"):
            algorithm = "SHA-256" if fault("auth") == "digest-sha256" else "MD5"
            if not digest_signed(auth, self.command, algorithm):
                challenge = ('Digest realm="book", qop="auth", algorithm=%s, nonce="%s", '
                             'opaque="o1"' % (algorithm, NONCE))
                return self.answer(401, headers=[("WWW-Authenticate", challenge)])
        else:
            expected = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
            if auth != expected or fault("auth") == "refuse":
                return self.answer(401, headers=[("WWW-Authenticate", 'Basic realm="book"')])
        if fault("redirect") == "elsewhere" and self.server.server_address[0] == "127.0.0.1":
            return self.answer(307, headers=[("Location", "http://127.0.0.2:%d%s" % (ports["other"], self.path))])
        if fault("redirect") == "https":
            return self.answer(301, headers=[("Location", "https://127.0.0.1:%d%s" % (ports["main"], self.path))])
        if fault("redirect") == "nowhere":  # a redirect that names no place to go
            return self.answer(307)
        if fault("moved"):
            to = None
            if path in ("/", "/dav", "/.well-known/carddav"):
                to = "/dav/"
            elif path.startswith("/dav/") and path != "/dav/":
                to = path[4:]
            if to:
                return self.answer(int(fault("moved")), headers=[("Location", to)])
            if path == "/dav/":
                path = "/"
        with lock:
            return getattr(self, "do_dav_" + self.command.lower(), self.not_allowed)(path)

    def not_allowed(self, path):
        self.answer(405)

    def control(self, path):
        global mode, fifo
        with lock:
            if path == "/control/mode":
                mode = self.body().decode()
            elif path.startswith("/control/card/"):
                store(urllib.parse.unquote(path[len("/control/card/"):]), self.body())
            elif path == "/control/fifo":
                fifo = self.body().decode()
            elif path == "/control/release":
                released.set()
            elif path == "/control/remake":
                cards.clear()
            elif path == "/control/state":
                state = {"cards": {BOOK + n: c.decode() for n, (e, c) in cards.items()}, "log": log,
                         "endless": endless}
                return self.answer(200, json.dumps(state).encode())
        self.answer(204)

    def do_dav_propfind(self, path):
        depth = self.headers.get("Depth", "0")
        self.body()
        if path in ("/", "/.well-known/carddav"):
            principal = PRINCIPAL
            if fault("principal") == "elsewhere":
                principal = "http://127.0.0.2:%d%s" % (ports["other"], PRINCIPAL)
            return self.answer_xml(multistatus([response(path, "<d:current-user-principal><d:href>%s</d:href></d:current-user-principal>" % principal)]))
        if path == PRINCIPAL:
            home = HOME if fault("home") != "elsewhere" else "http://127.0.0.2:%d%s" % (ports["other"], HOME)
            return self.answer_xml(multistatus([response(path, "<c:addressbook-home-set><d:href>%s</d:href></c:addressbook-home-set>" % home)]))
        if path == HOME:
            parts = [response(HOME, "<d:resourcetype><d:collection/></d:resourcetype>")]
            if depth == "1":
                parts.append(response(BOOK, "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype><d:displayname>Contacts</d:displayname>"))
                if fault("books") == "two":
                    parts.append(response(FAMILY, "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype><d:displayname>Familie</d:displayname>"))
            return self.answer_xml(multistatus(parts))
        if path == FAMILY and fault("books") == "two":
            return self.answer_xml(multistatus([response(FAMILY, "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>")]))
        if path == BOOK:
            parts = [response(BOOK, "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>")]
            if depth == "1":
                parts += [response(spelt(n), card_props(n, False)) for n in sorted(cards)]
            return self.listing(multistatus(parts), depth == "1", "listing")
        name = card_name(path)
        if name in cards:
            return self.answer_xml(multistatus([response(path, card_props(name, False))]))
        self.answer(404)

    def listing(self, body, is_listing, which):
        """A listing's answer (which: "listing" or "sync"), broken as the faults say."""
        if not is_listing:
            return self.answer_xml(body)
        if fault("answers") == "endless":
            return self.endless_xml()
        if fault("answers") == "chunked-cut":
            return self.chunked_cut(body)
        if fault("answers") == "malformed":  # the whole length, but the XML ends early
            body = body[: len(body) * 2 // 3]
        self.answer_xml(body, len(body) // 3 if fault(which) == "cut" else None,
                        fault("answers") == "trickle")

    def do_dav_report(self, path):
        body = self.body().decode()
        if path != BOOK:
            return self.answer(404)
        if "sync-collection" in body:
            if fault("listing") == "cut":  # the listing of versions is what breaks
                return self.answer(403)
            token = re.search(r"<d:sync-token>(.*?)</d:sync-token>", body).group(1)
            since = int(token) if token.isdigit() and int(token) <= len(changes) else 0
            parts = []
            for name in sorted(set(changes[since:])):
                if name in cards:
                    parts.append(response(spelt(name), card_props(name, False)))
                else:
                    parts.append(response(spelt(name), status="404 Not Found"))
            return self.listing(multistatus(parts, str(len(changes))), True, "sync")
        names = []
        for href in re.findall(r"<d:href>(.*?)</d:href>", body):
            name = card_name(html.unescape(href))
            if fault("hrefs") == "climbing" and "/etc/" in html.unescape(href):
                name = html.unescape(href).rsplit("/", 1)[1]
            if name is not None:
                names.append(name)
        if fault("fetch") == "changed-meanwhile":  # another client changes a card before the fetch
            for name in names[:1]:
                etag, card = cards[name]
                store(name, card.replace(b"END:VCARD", b"NOTE:changed meanwhile\r\nEND:VCARD"))
        parts = []
        for name in names:
            if name in cards:
                parts.append(response(spelt(name), card_props(name, True)))
            else:
                parts.append(response(spelt(name), status="404 Not Found"))
        if fault("multiget") == "elsewhere":
            parts.append(response("http://127.0.0.2:%d%sx.vcf" % (ports["other"], BOOK), "<d:getetag>\"x\"</d:getetag>"))
        body = multistatus(parts)
        if fault("multiget") == "cut":
            return self.answer_xml(body, len(body) // 3)
        self.answer_xml(body)

    def do_dav_get(self, path):
        name = card_name(path)
        if name not in cards:
            return self.answer(404)
        etag, card = cards[name]
        self.answer(200, card, [("ETag", etag), ("Content-Type", "text/vcard")])

    def do_dav_put(self, path):
        card = self.body()
        name = card_name(path)
        if name is None:
            return self.answer(403)
        if fault("put") == "fail-every-second":
            global puts
            puts += 1
            if puts % 2 == 0:
                return self.answer(500)
        if self.headers.get("If-None-Match") == "*" and name in cards:
            return self.answer(412)
        match = self.headers.get("If-Match")
        if match and (name not in cards or cards[name][0] != match):
            return self.answer(412)
        store(name, card)
        if fault("put") == "slow":  # the card is taken, the answer comes late (a busy server)
            lock.release()  # the test may look meanwhile
            time.sleep(1.5)
            lock.acquire()
        if fault("put") == "held":  # answered when the test says so
            lock.release()
            released.wait()
            lock.acquire()
        self.answer(201, headers=[("ETag", cards[name][0])])

    def do_dav_delete(self, path):
        name = card_name(path)
        if name not in cards:
            return self.answer(404)
        match = self.headers.get("If-Match")
        if match and cards[name][0] != match:
            return self.answer(412)
        del cards[name]
        changes.append(name)
        self.answer(204)

    def do_GET(self):
        self.handle_one()

    do_POST = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_GET


class Server(ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        """A client that hangs up on an endless or slow answer is what the test wants."""
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    main_server = Server(("127.0.0.1", 0), Handler)
    other = Server(("127.0.0.2", 0), Handler)
    ports["main"], ports["other"] = main_server.server_address[1], other.server_address[1]
    for server in (main_server, other):
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORTS %d %d" % (ports["main"], ports["other"]), flush=True)
    sys.stdin.read()  # ends when the test closes its end


if __name__ == "__main__":
    main()
