"""The X display as a pupil's hands and eyes: pictures of parts of the screen
(Xlib's XGetImage through ctypes, quicker than a whole-screen grab for the
small regions polled) and input by xdotool. Nothing here knows the program."""

import ctypes
import ctypes.util
import os
import subprocess
import time

from PIL import Image


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixel layout.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class Screen:
    def __init__(self, display):
        self.display_name = display
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")
        self._root = self._x.XDefaultRootWindow(self._display)
        self.size = (self._x.XDisplayWidth(self._display, 0), self._x.XDisplayHeight(self._display, 0))

    def grab_padded(self, box):
        """The pixels in box, black where it reaches past the screen's edges."""
        picture = Image.new("RGB", (box[2] - box[0], box[3] - box[1]))
        left, top = max(box[0], 0), max(box[1], 0)
        picture.paste(self.grab(box), (left - box[0], top - box[1]))
        return picture

    def grab(self, box=None):
        """The screen's pixels in box (left, top, right, bottom), clipped to the screen, as RGB."""
        left, top, right, bottom = box or (0, 0, *self.size)
        left, top = max(left, 0), max(top, 0)
        right, bottom = min(right, self.size[0]), min(bottom, self.size[1])
        image = self._x.XGetImage(self._display, self._root, left, top, right - left, bottom - top,
                                  _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError(f"XGetImage failed for {box}")
        try:
            xi = image.contents
            if xi.bits_per_pixel != 32:
                raise RuntimeError(f"{xi.bits_per_pixel} bits per pixel; a 24-bit screen is needed")
            raw = ctypes.string_at(xi.data, xi.bytes_per_line * xi.height)
            return Image.frombuffer("RGB", (xi.width, xi.height), raw, "raw", "BGRX", xi.bytes_per_line, 1)
        finally:
            self._x.XFree(ctypes.cast(image.contents.data, ctypes.c_void_p))
            self._x.XFree(ctypes.cast(image, ctypes.c_void_p))


class Xdo:
    """xdotool on one display."""

    def __init__(self, display, delay_ms=30):
        self.env = dict(os.environ, DISPLAY=display)
        self.delay = str(delay_ms)

    def run(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=60)
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def find_window(self, name, seconds):
        """The visible window whose name is exactly `name`, waiting up to `seconds`."""
        deadline = time.monotonic() + seconds
        pattern = "^" + "".join("\\" + c if c in r".^$*+?()[]{}|\\" else c for c in name) + "$"
        while True:
            found = self.run("search", "--onlyvisible", "--name", pattern, check=False).split()
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise TimeoutError(f"no window named {name!r} after {seconds} s")
            time.sleep(0.2)

    def window_origin(self, window):
        fields = dict(line.split("=", 1) for line in self.run("getwindowgeometry", "--shell", window).split())
        return int(fields["X"]), int(fields["Y"])

    def focus(self, window):
        self.run("windowfocus", "--sync", window)

    def click(self, x, y, count=1):
        self.run("mousemove", "--sync", str(x), str(y))
        self.run("click", "--repeat", str(count), "--delay", "60", "1")

    def keys(self, names):
        self.run("key", "--delay", self.delay, *names)

    def use_russian_layout(self):
        """A Russian keyboard, as in a Russian classroom: every letter of a name is on a key.
        (xdotool type maps a character missing from the keyboard onto a spare key for a moment,
        and a program that reads the changed map late takes some of those keys for others.)"""
        subprocess.run(["setxkbmap", "-layout", "ru"], env=self.env, check=True, timeout=60)

    def type(self, text):
        """Types text on the Russian layout, each character by its own key (and Shift)."""
        self.keys([_key_name(c) for c in text])


def _key_name(character):
    lower = character.lower()
    if lower == " ":
        name = "space"
    elif lower.isascii():
        name = lower
    else:
        # X's Cyrillic keysyms are 0x600 plus the letter's KOI8-R code.
        name = f"0x{0x600 | lower.encode('koi8_r')[0]:x}"
    return name if character == lower else "shift+" + name
