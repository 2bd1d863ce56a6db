#!/usr/bin/env python3
"""Prints the title of every window a Wayland compositor lists for task bars, one a line.

Reads the compositor's wlr-foreign-toplevel-management list, which task bars of wlroots
desktops (wf-panel, sfwbar, waybar) show, over the socket of WAYLAND_DISPLAY. Exits 2 when the
compositor offers no such list or cannot be reached. Speaks the wire protocol itself: Debian 12
packages no tool that reads the list.
"""
import os
import socket
import struct
import sys

DISPLAY_ID, REGISTRY_ID, FIRST_FREE_ID = 1, 2, 3
MANAGER_INTERFACE = "zwlr_foreign_toplevel_manager_v1"
TITLE_EVENT = 0  # zwlr_foreign_toplevel_handle_v1.title


def message(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def read_string(payload, at):
    (length,) = struct.unpack_from("<I", payload, at)
    text = payload[at + 4:at + 4 + length - 1].decode(errors="replace")
    return text, at + 4 + length + (-length % 4)


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = FIRST_FREE_ID

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, data):
        self.sock.sendall(data)

    # Sends wl_display.sync and hands every event to handle() until its callback is done.
    def roundtrip(self, handle):
        callback = self.new_id()
        self.send(message(DISPLAY_ID, 0, struct.pack("<I", callback)))
        while True:
            while len(self.buffer) < 8:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise ConnectionError("the compositor closed the connection")
                self.buffer += chunk
            object_id, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            while len(self.buffer) < size:
                self.buffer += self.sock.recv(65536)
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            if object_id == DISPLAY_ID and opcode == 0:
                text, _ = read_string(payload, 8)
                raise ConnectionError("protocol error: " + text)
            if object_id == callback and opcode == 0:
                return
            handle(object_id, opcode, payload)


def main():
    try:
        connection = Connection()
        connection.send(message(DISPLAY_ID, 1, struct.pack("<I", REGISTRY_ID)))
        manager = {}

        def on_global(object_id, opcode, payload):
            if object_id == REGISTRY_ID and opcode == 0:
                (name,) = struct.unpack_from("<I", payload)
                interface, at = read_string(payload, 4)
                (version,) = struct.unpack_from("<I", payload, at)
                if interface == MANAGER_INTERFACE:
                    manager.update(name=name, version=min(version, 3))

        connection.roundtrip(on_global)
        if not manager:
            print(f"the compositor offers no {MANAGER_INTERFACE}", file=sys.stderr)
            return 2
        manager_id = connection.new_id()
        connection.send(message(REGISTRY_ID, 0, struct.pack("<I", manager["name"]) + string(MANAGER_INTERFACE)
                                + struct.pack("<II", manager["version"], manager_id)))
        handles = set()
        titles = {}

        def on_toplevel(object_id, opcode, payload):
            if object_id == manager_id and opcode == 0:
                handles.add(struct.unpack_from("<I", payload)[0])
            elif object_id in handles and opcode == TITLE_EVENT:
                titles[object_id] = read_string(payload, 0)[0]

        # The manager announces the windows, then each window its title.
        connection.roundtrip(on_toplevel)
        connection.roundtrip(on_toplevel)
    except (OSError, ConnectionError, KeyError) as error:
        print(f"cannot read the compositor's list: {error}", file=sys.stderr)
        return 2
    for handle in sorted(handles):
        print(titles.get(handle, ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
