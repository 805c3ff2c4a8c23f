#!/usr/bin/python3
"""Prints what a Windows shortcut (.lnk) says, one fact a line:

    target C:\\PATH\\PROGRAM.exe      (the local path it points at)
    icon C:\\PATH\\FILE.exe 0         (icon file and index, when it names one)
    arguments TEXT                  (when it has some)
    description TEXT                (when it has one)
    show normal|maximised|minimised

Usage: shortcut_info.py SHORTCUT.lnk
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
SHOW = {1: "normal", 3: "maximised", 7: "minimised"}


def main(path):
    data = open(path, "rb").read()
    header_size, = struct.unpack_from("<I", data, 0)
    assert header_size == 0x4C, "not a shortcut"
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, show = struct.unpack_from("<iI", data, 0x38)
    at = header_size
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base_path = struct.unpack_from("<IIIII", data, at)
        if info_flags & 1:
            end = data.index(b"\0", at + base_path)
            print("target", data[at + base_path:end].decode("latin-1"))
        at += size

    def string():
        nonlocal at
        count, = struct.unpack_from("<H", data, at)
        width = 2 if flags & IS_UNICODE else 1
        text = data[at + 2:at + 2 + count * width].decode("utf-16-le" if width == 2 else "latin-1")
        at += 2 + count * width
        return text.rstrip("\0")

    texts = {}
    for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative"), (HAS_WORKING_DIR, "working"),
                       (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            texts[name] = string()
    if "icon" in texts:
        print("icon", texts["icon"], icon_index)
    for name in ("arguments", "description"):
        if texts.get(name):
            print(name, texts[name])
    print("show", SHOW.get(show, str(show)))


if __name__ == "__main__":
    main(sys.argv[1])
