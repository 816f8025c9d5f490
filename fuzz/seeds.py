#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/seed-*.

The seeds are what the services and the program really produce (the answers
of tools/simulator, pdfinfo's output, the settings the program writes); the
fuzzer grows the rest from them. Files that a run found and that broke a
target are kept beside them as regression-*, and this script leaves those alone.
"""
import base64
import io
import json
import os
import sqlite3
import struct
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATABASE_NAME = "corvane_quillard_desktop.sqlite3"


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def png(width, height):
    raw = b"".join(b"\0" + b"".join(bytes([(x * 40) % 256, (y * 40) % 256, 160]) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tiny_base():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "base.sqlite3")
        base = sqlite3.connect(path)
        base.execute("CREATE TABLE xs (id INTEGER PRIMARY KEY, name TEXT, descr TEXT)")
        base.execute("INSERT INTO xs VALUES (1, '100%', 'Pełna odpłatność')")
        base.commit()
        base.close()
        with open(path, "rb") as f:
            return f.read()


def zip_of(members, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        for name, data in members:
            archive.writestr(name, data)
    return buffer.getvalue()


def archives():
    base = tiny_base()
    write("unzipdatabase", "deflated", zip_of([(DATABASE_NAME, base)]))
    write("unzipdatabase", "stored", zip_of([(DATABASE_NAME, base)], zipfile.ZIP_STORED))
    write("unzipdatabase", "upper-case-name", zip_of([(DATABASE_NAME.upper(), base)]))
    write("unzipdatabase", "in-folder", zip_of([("baza/" + DATABASE_NAME, base)]))
    write("unzipdatabase", "other-member", zip_of([("readme.txt", "Baza leków\n"), (DATABASE_NAME, base)]))
    write("unzipdatabase", "no-member", zip_of([("readme.txt", "Baza leków\n")]))
    write("unzipdatabase", "empty-member", zip_of([(DATABASE_NAME, b"")]))
    write("unzipdatabase", "not-database", zip_of([(DATABASE_NAME, "Brak bazy: to nie jest plik SQLite.\n" * 64)]))
    stored = bytearray(zip_of([(DATABASE_NAME, base)], zipfile.ZIP_STORED))
    stored[30 + len(DATABASE_NAME) + len(base) // 2] ^= 0xFF
    write("unzipdatabase", "bad-crc", bytes(stored))
    write("unzipdatabase", "not-zip", "<html><body>502 Bad Gateway</body></html>")


def pictures():
    picture = base64.b64encode(png(6, 4)).decode("ascii")
    write("pictureanswer", "picture", json.dumps([{"gid": "101", "src": picture}]))
    write("pictureanswer", "no-picture", "[]")
    write("pictureanswer", "empty-src", json.dumps([{"gid": "102", "src": ""}]))
    write("pictureanswer", "not-image", json.dumps(
        [{"gid": "103", "src": base64.b64encode(b"Brak zdjecia: to nie jest obraz PNG.").decode("ascii")}]))
    write("pictureanswer", "error-page", "<html><body>404 Not Found</body></html>")


def versions():
    write("versionlist", "list", json.dumps(["1.6.5.1", [[0, ["installer", [0, "quillard-setup-1.6.5.1.exe"]]]]]))
    write("versionlist", "list-short", '[0,[[0,[0,[0,"a.exe"]]]]]')
    write("versionlist", "list-folder", '[0,[[0,[0,[0,"../a.exe"]]]]]')
    write("versionlist", "list-drive", '[0,[[0,[0,[0,"C:\\\\Windows\\\\a.exe"]]]]]')
    write("versionlist", "version", "1.6.5.1")
    write("versionlist", "version-short", "1.7")
    write("versionlist", "version-five-parts", "1.6.5.0.9")
    write("versionlist", "version-word", "abc")


def envelopes():
    write("envelope", "success", json.dumps({"status": "success", "message": ""}))
    write("envelope", "error", json.dumps({"status": "error", "message": "Brak klucza aplikacji (app_key)"},
                                          ensure_ascii=False))
    write("envelope", "capital", json.dumps({"status": "Success", "message": "x"}))
    write("envelope", "number-status", '{"status":1,"message":2}')
    write("envelope", "array", '["success"]')
    write("envelope", "html", "<html><body>500</body></html>")


def refunds():
    write("refundrows", "full-price", "-1|12,50|-1|-1")
    write("refundrows", "two-rows", "1|3,20|7|-1|9|12,80|-1|-1")
    write("refundrows", "empty-payment", "5||7|-1")
    write("refundrows", "markers", "2|x|13|2|3|-|1|1|1| |-1|-1")
    write("refundrows", "short-group", "2|3,20|13")
    write("refundrows", "empty", "")
    write("refundrows", "quote", "1' OR '1'='1|0|1) OR (1=1|x")
    write("refundrows", "numbers", "1.0|0|007|1e0")
    write("refundcheck", "answer", "1#2020-04-01")
    write("refundcheck", "line-feed", "x#2020-04-01\n")
    write("refundcheck", "two-hashes", "1#2020-04-01#")
    write("refundcheck", "no-hash", "2020-04-01")
    write("refundcheck", "empty", "")


def pdfinfo():
    output = ("Title:           Ulotka dla pacjenta - DEMO\nProducer:        Quillard simulator\n"
              "Tagged:          no\nUserProperties:  no\nSuspects:        no\nForm:            none\n"
              "JavaScript:      no\nPages:           3\nEncrypted:       no\n"
              "Page size:       595 x 842 pts (A4)\nPage rot:        0\nFile size:       2120 bytes\n"
              "Optimized:       no\nPDF version:     1.4\n")
    write("pdfinfo", "three-pages", output)
    write("pdfinfo", "windows-lines", output.replace("3\n", "12\n").replace("\n", "\r\n"))
    write("pdfinfo", "no-pages", "Syntax Error: Couldn't find trailer dictionary\n")


def dsns():
    write("sentrydsn", "simulator",
          "http://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@127.0.0.1:18765/16")
    write("sentrydsn", "https", "https://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@sentry.corvane.pl/16")
    write("sentrydsn", "nested-path", "https://key:secret@sentry.corvane.pl:9000/a/b/16")


SECTIONS = [("Bezpieczeństwo stosowania", "Ctrl+B"), ("Ciąża i laktacja", "Ctrl+H"), ("Dawkowanie", "Ctrl+D"),
            ("Interakcje", "Ctrl+I"), ("Skład", "Ctrl+S"), ("Wskazania", "Ctrl+W")]


def shortcuts():
    lines = ["[General]", "refresh_shortcuts=true", "", "[shortcuts]"]
    for index, (title, chord) in enumerate(SECTIONS, 1):
        lines.append("%d\\Description=%s" % (index, title))
        lines.append("%d\\Shortcut=%s" % (index, chord))
    lines.append("size=%d" % len(SECTIONS))
    write("shortcuttable", "table", "\n".join(lines) + "\n")
    write("shortcuttable", "duplicate", "[shortcuts]\n1\\Description=Dawkowanie\n1\\Shortcut=Ctrl+D\n"
          "2\\Description=Skład\n2\\Shortcut=Ctrl+D\nsize=2\n")
    write("shortcuttable", "empty", "")


def profiles():
    user = {"app_key": "3f2a9c1e", "name": "Anna", "surname": "Kowalska", "login": "akowalska"}
    hours = [{"type_id": str(day), "start_hour": "08:00" if day < 6 else "10:00",
              "end_hour": "20:00" if day < 6 else "17:00"} for day in range(1, 8)]
    pharmacy = {"app_key": "3f2a9c1e", "name": "Apteka Pod Orłem", "city": "Łódź", "street": "Piotrkowska 1",
                "zip": "90-001", "phone": "426301234", "email": "apteka@example.pl", "www": "apteka.example.pl",
                "open_hours": hours}
    compact = lambda value: json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    write("profilejson", "both", compact(user) + "\0" + compact(pharmacy))
    write("profilejson", "zip-alone", compact(user) + "\0" + compact(dict(pharmacy, zip="950")))
    write("profilejson", "user-only", compact(user))
    write("profilejson", "not-json", "Anna\0Apteka")


def keys():
    def event(down, code, gap):
        return bytes([0 if down else 1, code, gap & 0xFF])
    ean = b"5909990733828"
    burst = b"".join(event(True, c, 60) + event(False, c, 20) for c in ean)
    write("keyboardreader", "scan", burst)
    write("keyboardreader", "scan-return", burst + event(True, 0x0D, 10) + event(False, 0x0D, 10))
    write("keyboardreader", "scan-pause", b"".join(event(True, c, 101 if i == 6 else 99) for i, c in enumerate(ean)))
    write("keyboardreader", "shift-digits", event(True, 0xA0, 10) + b"".join(event(True, c, 10) for c in ean)
          + event(False, 0xA0, 10))
    write("keyboardreader", "ctrl-d", event(True, 0xA2, 10) + event(True, 0x44, 50) + event(False, 0x44, 50)
          + event(False, 0xA2, 10) + event(True, 0x1B, 100) + event(False, 0x1B, 100))


if __name__ == "__main__":
    archives()
    pictures()
    versions()
    envelopes()
    refunds()
    pdfinfo()
    dsns()
    shortcuts()
    profiles()
    keys()
