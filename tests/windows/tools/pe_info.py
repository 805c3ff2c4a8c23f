#!/usr/bin/python3
"""Prints what a Windows executable says about itself, one fact a line:

    machine i386|x86_64
    subsystem gui|console|N
    import KERNEL32.dll            (one line a DLL)
    resource TYPE NAME LANGUAGE SIZE  (TYPE and NAME as numbers or texts)
    icon WIDTHxHEIGHT COLOURS BITS   (each picture of each icon)
    icon-sha256 DIGEST              (of that picture's bytes)
    version FILE-VERSION LANGUAGE CODE-PAGE
    version-text KEY=VALUE          (each text field of the version record)
    execution-level LEVEL           (the level its manifest requests, if any)

Usage: pe_info.py PROGRAM.exe
"""
import hashlib
import re
import struct
import sys

MACHINES = {0x14C: "i386", 0x8664: "x86_64"}
SUBSYSTEMS = {2: "gui", 3: "console"}
RT_ICON, RT_VERSION, RT_MANIFEST = 3, 16, 24


def main(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    print("machine", MACHINES.get(machine, hex(machine)))
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    wide = magic == 0x20B
    print("subsystem", SUBSYSTEMS.get(struct.unpack_from("<H", data, optional + 68)[0], "other"))
    directories = optional + (112 if wide else 96)
    section_table = optional + optional_size
    section_list = []
    for i in range(sections):
        name, vsize, vaddr, rsize, raddr = struct.unpack_from("<8sIIII", data, section_table + 40 * i)
        section_list.append((vaddr, max(vsize, rsize), raddr))

    def offset(rva):
        for vaddr, size, raddr in section_list:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + raddr
        raise ValueError(hex(rva))

    def cstring(at):
        return data[at:data.index(b"\0", at)].decode("latin-1")

    import_rva = struct.unpack_from("<I", data, directories + 8)[0]
    if import_rva:
        at = offset(import_rva)
        while True:
            entry = struct.unpack_from("<IIIII", data, at)
            if entry[3] == 0:
                break
            print("import", cstring(offset(entry[3])))
            at += 20

    resource_rva = struct.unpack_from("<I", data, directories + 16)[0]
    if not resource_rva:
        return
    base = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if ident & 0x80000000:
                length = struct.unpack_from("<H", data, base + (ident & 0x7FFFFFFF))[0]
                start = base + (ident & 0x7FFFFFFF) + 2
                ident = data[start:start + 2 * length].decode("utf-16-le")
            yield ident, target

    for type_id, type_dir in entries(0):
        for name_id, name_dir in entries(type_dir & 0x7FFFFFFF):
            for language, leaf in entries(name_dir & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                print("resource", type_id, name_id, language, size)
                blob = data[offset(rva):offset(rva) + size]
                if type_id == RT_ICON:
                    _, width, height, _, bits = struct.unpack_from("<IiiHH", blob, 0)
                    colours = struct.unpack_from("<I", blob, 32)[0] or (1 << bits if bits <= 8 else 0)
                    print("icon %dx%d %d %d" % (width, height // 2, colours, bits))
                    print("icon-sha256", hashlib.sha256(blob).hexdigest())
                if type_id == RT_VERSION:
                    version(blob)
                if type_id == RT_MANIFEST:
                    level = re.search(rb'requestedExecutionLevel[^>]*level="([^"]*)"', blob)
                    if level:
                        print("execution-level", level.group(1).decode())


def version(blob):
    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", blob, at)
        end_key = at + 6
        while blob[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = blob[at + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        return length, value_length, kind, key, value_at

    length, value_length, _, _, value_at = node(0)
    fixed = struct.unpack_from("<13I", blob, value_at)
    file_version = "%d.%d.%d.%d" % (fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF)
    languages = []

    def walk(at, end):
        while at < end:
            length, value_length, kind, key, value_at = node(at)
            if length == 0:
                break
            if key == "Translation":
                for i in range(value_length // 4):
                    languages.append(struct.unpack_from("<HH", blob, value_at + 4 * i))
            elif kind == 1 and value_length and key not in ("StringFileInfo", "VarFileInfo"):
                if len(key) != 8 or not all(c in "0123456789ABCDEFabcdef" for c in key):
                    text = blob[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
                    print("version-text %s=%s" % (key, text))
            child = value_at + (value_length * (2 if kind == 1 else 1))
            child = (child + 3) & ~3
            if key in ("StringFileInfo", "VarFileInfo") or (len(key) == 8 and value_length == 0):
                walk(child, at + length)
            at = (at + length + 3) & ~3

    walk((value_at + value_length + 3) & ~3, length)
    for language, code_page in languages:
        print("version %s %04X %d" % (file_version, language, code_page))


if __name__ == "__main__":
    main(sys.argv[1])
