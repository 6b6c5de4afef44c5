"""The X display as a pupil's hands and eyes: pictures of parts of the screen
(Xlib's XGetImage through ctypes, quicker than a whole-screen grab for the
small regions polled), the window and clicks by xdotool, keys and text by
XTest on a Russian keyboard.
Nothing here knows the program."""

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


def _open_display(display):
    """Xlib, and a connection of our own to the display."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    return xlib, connection


class Screen:
    def __init__(self, display):
        self._x, self._display = _open_display(display)
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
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
    """xdotool on one display: the window and the mouse."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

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

    def window_box(self, window):
        """The window's (left, top, right, bottom) on the screen."""
        fields = dict(line.split("=", 1) for line in self.run("getwindowgeometry", "--shell", window).split())
        x, y, width, height = (int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        return x, y, x + width, y + height

    def window_origin(self, window):
        return self.window_box(window)[:2]

    def focus(self, window):
        self.run("windowfocus", "--sync", window)

    def click(self, x, y, count=1):
        self.run("mousemove", "--sync", str(x), str(y))
        self.run("click", "--repeat", str(count), "--delay", "60", "1")
        # A control under the pointer shows its hover state in some styles
        # (Windows' own), which the reference pictures do not: the pointer
        # rests in the screen's far corner, off the window, between clicks.
        width, height = self.run("getdisplaygeometry").split()
        self.run("mousemove", "--sync", str(int(width) - 1), str(int(height) - 1))


class Keyboard:
    """A Russian classroom's keyboard (Latin letters in the first group, Cyrillic in the
    second) with the Cyrillic group locked once, before the program starts, and every key
    pressed by XTest on its own keycode (with Shift where the character needs it).
    xdotool type maps a character missing from the keyboard onto a spare key for a moment,
    and xdotool key switches the group for each key: Qt takes some of those keys for
    others, and Wine reads the group as it stands when it gets to a key, not as it stood
    when the key was pressed, so it loses keys around each switch. With the group never
    changed, both read every key as pressed."""

    _SHIFT_L = 0xFFE1
    _RUSSIAN_GROUP = 1
    _LATIN_GROUP = 0
    _USE_CORE_KEYBOARD = 0x100

    def __init__(self, display, delay_ms=30):
        subprocess.run(["setxkbmap", "-layout", "us,ru"], env=dict(os.environ, DISPLAY=display),
                       check=True, timeout=60)
        self._x, self._display = _open_display(display)
        self._xtest = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self._x.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
        self._x.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
        self._x.XkbKeycodeToKeysym.restype = ctypes.c_ulong
        self._x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self._x.XStringToKeysym.restype = ctypes.c_ulong
        self._xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.delay = delay_ms / 1000
        self._x.XkbLockGroup(self._display, self._USE_CORE_KEYBOARD, self._RUSSIAN_GROUP)
        self._x.XSync(self._display, 0)
        self._keys = self._keys_of_russian_group()
        self._shift = self._keys[self._SHIFT_L][0]

    def _group(self, group):
        keys = {}
        for keycode in range(8, 256):
            for level in (0, 1):
                keysym = self._x.XkbKeycodeToKeysym(self._display, keycode, group, level)
                if keysym:
                    keys.setdefault(keysym, (keycode, level == 1))
        return keys

    def _keys_of_russian_group(self):
        """Each keysym the keyboard gives in the Cyrillic group: its key and whether Shift is needed."""
        keys = self._group(self._RUSSIAN_GROUP)
        # Keys of one group (digits, space, Tab, Shift, the arrows) give the same in every group.
        russian_keys = {keycode for keycode, _ in keys.values()}
        for keysym, key in self._group(self._LATIN_GROUP).items():
            if key[0] not in russian_keys:
                keys.setdefault(keysym, key)
        return keys

    def _press(self, keysym, what):
        if keysym not in self._keys:
            raise RuntimeError(f"{what!r} is on no key of the Russian keyboard")
        keycode, shifted = self._keys[keysym]
        for code, down in ([(self._shift, True)] if shifted else []) + [(keycode, True), (keycode, False)] + (
                [(self._shift, False)] if shifted else []):
            self._xtest.XTestFakeKeyEvent(self._display, code, down, 0)
            self._x.XSync(self._display, 0)
        time.sleep(self.delay)

    def keys(self, names):
        """Presses keys by their X names: Tab, space, Return, KP_Enter, Up, Down."""
        for name in names:
            self._press(self._x.XStringToKeysym(name.encode()), name)

    def type(self, text):
        for character in text:
            self._press(_keysym(character), character)


def _keysym(character):
    if character.isascii():
        return ord(character)  # Latin-1 keysyms are the characters' codes
    # X's Cyrillic keysyms are 0x600 plus the letter's KOI8-R code.
    return 0x600 | character.encode("koi8_r")[0]
