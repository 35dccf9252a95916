#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the sample recordings in examples/, and the GPS track of the sample walk.

The files are written byte for byte as the viewer's save command writes a log file (CR LF line
ends, the value masks with a decimal comma, the "#C", "#R" and "#T" lines), so that opening and
saving one again gives the same bytes. The measurements are simulated, with a fixed seed, so that
running this again gives the same files.

    python3 tools/make_examples.py [output folder]   (default: examples/ beside tools/)
"""

import datetime
import math
import pathlib
import random
import struct
import sys
import wave

DAY_ZERO = datetime.datetime(1899, 12, 30)


def as_float32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def mask_text(v):
    """A sample as the writer formats it: "0.000", "00.00", "000.0" or "0000" by magnitude."""
    if v < 10:
        whole, decimals = 1, 3
    elif v < 100:
        whole, decimals = 2, 2
    elif v < 1000:
        whole, decimals = 3, 1
    else:
        whole, decimals = 4, 0
    units = round(v * float(10**decimals))  # ties to even, as the writer rounds
    sign = "-" if units < 0 else ""
    units = abs(units)
    integer, fraction = divmod(units, 10**decimals)
    text = sign + str(integer).rjust(whole, "0")
    if decimals:
        text += "," + str(fraction).rjust(decimals, "0")
    return text


def stored_value(v):
    """The value as the file stores it: rounded so that reading and writing it again keeps it."""
    v = as_float32(v)
    while True:
        text = mask_text(v)
        again = as_float32(float(text.replace(",", ".")))
        if mask_text(again) == text:
            return text
        v = again


def quote_comma_item(item):
    if any(ord(c) <= 32 or c in ',"' for c in item):
        return '"' + item.replace('"', '""') + '"'
    return item


def comma_text(items):
    return ",".join(quote_comma_item(i) for i in items)


def threshold_text(value):
    text = "%.14E" % value
    return " " + text if value >= 0 else text


class Channel:
    def __init__(self, name, code, criterion=0, threshold=-1.0):
        self.name = name
        self.code = code
        self.criterion = criterion
        self.threshold = threshold
        self.values = []

    def description(self):
        return comma_text([self.name, self.name, str(self.criterion),
                           threshold_text(self.threshold)])


def viewer_note(*lines):
    """A comment as the viewer stores one that the user typed: "c" and the text's bytes in hex,
    each line ending in CR LF; the graph shows it as a label."""
    text = "".join(line + "\r\n" for line in lines).encode("utf-8")
    assert len(text) <= 127, lines
    return "c" + text.hex().upper()


def write_log(path, channels, times, comments, title_lines, peak=False):
    """comments: sample index -> comment text ("A" + WAVE file name for an audio comment)."""
    for text in comments.values():
        # Every note as the viewer stores one, so that the graph and the report show it; the
        # viewer shows no plain text of the logger's own. "A" + a WAVE file is an audio comment.
        assert text[0] == "c" or (text[0] == "A" and text.endswith(".wav")), text
    lines = ["".join(k.code for k in channels) + ("p" if peak else "r") + " Date;" +
             "".join('"%s";' % k.name for k in channels) + "User"]
    for i, t in enumerate(times):
        cells = [t.strftime("%d.%m.%Y %H:%M:%S") + ",%03d" % (t.microsecond // 1000)]
        cells += [k.values[i] for k in channels]
        lines.append(";".join(cells) + ";" + comments.get(i, ""))
    for k, channel in enumerate(channels):
        lines.append("#C%d %s" % (k, channel.description()))
    lines.append("#R0 %d" % (len(times) - 1))
    lines.append("#T" + comma_text(title_lines))
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("utf-8"))


class BedroomNight:
    """A night at the bed head every 10 s from start for count samples: the fridge next door
    cycles (on 14 of every 41 minutes, fridge_phase samples into its cycle), the bedside lamp and
    the router are switched at the given clock times, and charge(i), where given, is the night
    storage heater's charging current behind the wall at sample i (0 to 1)."""

    def __init__(self, seed, start, count):
        self.rng = random.Random(seed)
        self.start = start
        self.step = datetime.timedelta(seconds=10)
        self.times = [start + i * self.step for i in range(count)]

    def at(self, hour, minute):
        day = self.start.date() if hour >= 12 else self.start.date() + datetime.timedelta(days=1)
        t = datetime.datetime.combine(day, datetime.time(hour, minute))
        return int((t - self.start) / self.step)

    def channels(self, light_off, light_on, wifi_off, wifi_on, fridge_phase, charge=None):
        rng = self.rng
        b = Channel("B-Feld", "B", criterion=0, threshold=40.0)
        e = Channel("E-Feld", "E")
        u = Channel("K\u00f6rperspannung", "U")
        hf = Channel("HF-Analysator", "P")
        fridge_period, fridge_run = 41 * 6, 14 * 6
        for i in range(len(self.times)):
            fridge = (i + fridge_phase) % fridge_period < fridge_run
            flux = 14.0 + (110.0 * charge(i) if charge else 0.0) + (9.0 if fridge else 0.0)
            flux += 2.0 * math.sin(i / 40.0) + rng.gauss(0, 1.2)
            b.values.append(stored_value(max(flux, 0.5)))

            lamp = i < light_off or i >= light_on
            field = (26.0 if lamp else 5.5) + rng.gauss(0, 0.6 if lamp else 0.25)
            e.values.append(stored_value(max(field, 0.1)))
            # Body voltage follows the field at the bed; a turn in bed now and then moves it.
            turn = 1.4 if rng.random() < 0.01 else 1.0
            u.values.append(stored_value(max((13.0 * field + rng.gauss(0, 8)) * turn, 1.0)))

            router = i < wifi_off or i >= wifi_on
            burst = rng.random() < 0.08
            power = (18.0 if router else 1.2) * (3.0 if burst and router else 1.0)
            hf.values.append(stored_value(power * math.exp(rng.gauss(0, 0.25))))
        return [b, e, u, hf]


def night_recording(folder):
    """Bedroom, bed head, 22:00 to 07:00 every 10 s: a night storage heater charges from 22:15 to
    06:00 in the wall behind the bed, the fridge next door cycles, the bedside lamp and the router
    are switched."""
    night = BedroomNight(20210312, datetime.datetime(2021, 3, 12, 22, 0, 0), 9 * 360 + 1)
    at = night.at
    heater_on, heater_off = at(22, 15), at(6, 0)
    light_off, light_on = at(22, 40), at(6, 30)
    wifi_off, wifi_on = at(23, 30), at(6, 5)
    up = at(6, 45)

    def charge(i):
        # The charging current rises over the first minutes and falls off towards morning as the
        # core fills.
        if not heater_on <= i < heater_off:
            return 0.0
        return min(1.0, (i - heater_on) / 30.0) * (1.0 - 0.25 * (i - heater_on) /
                                                   (heater_off - heater_on))

    channels = night.channels(light_off, light_on, wifi_off, wifi_on, fridge_phase=50,
                              charge=charge)
    comments = {
        heater_on: viewer_note("Heizung ein"),
        light_off: viewer_note("Licht aus"),
        wifi_off: viewer_note("WLAN aus (Zeitschaltuhr)"),
        heater_off: viewer_note("Heizung aus"),
        wifi_on: viewer_note("WLAN ein"),
        light_on: viewer_note("Licht an"),
        up: viewer_note("Wecker"),
        # Notes the consultant added in the viewer before saving.
        heater_on + 30: viewer_note("Speicherheizung", "lädt (Nachtstrom)"),
        wifi_off + 60: viewer_note("Router aus", "HF fällt ab"),
    }
    write_log(folder / "nacht_schlafzimmer.txt", channels, night.times, comments,
              ["Schlafzimmer, Bett Kopfende", "Nachtmessung 12./13.03.2021"])


def night_after_recording(folder):
    """The same bed a week later, after the advice was followed: the night storage heater behind
    the wall has been disconnected, so its field is gone, and a timer switches the router off at
    22:00 and on again at 06:30. The lamp and the fridge next door are as before. 21:30 to 07:10
    every 10 s, other dates and a longer night than the first one, so that laying the two nights
    over each other by clock time has something to do."""
    night = BedroomNight(20210319, datetime.datetime(2021, 3, 19, 21, 30, 0),
                         (9 * 60 + 40) * 6 + 1)
    at = night.at
    light_off, light_on = at(22, 50), at(6, 20)
    wifi_off, wifi_on = at(22, 0), at(6, 30)
    up = at(6, 50)

    channels = night.channels(light_off, light_on, wifi_off, wifi_on, fridge_phase=170)
    comments = {
        wifi_off: viewer_note("WLAN aus (Zeitschaltuhr)"),
        light_off: viewer_note("Licht aus"),
        light_on: viewer_note("Licht an"),
        wifi_on: viewer_note("WLAN ein"),
        up: viewer_note("Wecker"),
        30: viewer_note("Speicherheizung", "abgeklemmt"),
    }
    write_log(folder / "nacht_schlafzimmer_nachher.txt", channels, night.times, comments,
              ["Schlafzimmer, Bett Kopfende", "Nachtmessung 19./20.03.2021, nach Sanierung"])


def spoken_note(path, seconds=1.2, base_pitch=180):
    """A short 8-bit mono note: a tone that comes and goes like syllables of 0.4 s."""
    rate = 8000
    samples = bytearray()
    for n in range(int(rate * seconds)):
        t = n / rate
        syllable = max(0.0, math.sin(math.pi * t / 0.4)) ** 2 if t < seconds else 0.0
        pitch = base_pitch + 40 * math.sin(2 * math.pi * t / seconds)
        v = syllable * (0.6 * math.sin(2 * math.pi * pitch * t) +
                        0.3 * math.sin(4 * math.pi * pitch * t))
        samples.append(max(0, min(255, 128 + round(100 * v))))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(rate)
        out.writeframes(bytes(samples))


def peak_recording(folder):
    """Kitchen, peak values every second for 20 minutes in front of an induction hob."""
    rng = random.Random(20210314)
    start = datetime.datetime(2021, 3, 14, 12, 5, 0)
    count = 20 * 60 + 1
    times = [start + datetime.timedelta(seconds=i) for i in range(count)]
    hob_on, pot_off, pot_on, hob_off = 120, 560, 600, 1020
    note = 300

    b = Channel("B-Feld", "B")
    e = Channel("E-Feld", "E")
    u = Channel("K\u00f6rperspannung", "U")
    d = Channel("HF-Feldst\u00e4rke", "D")
    for i in range(count):
        hob = hob_on <= i < hob_off
        pot = hob and not (pot_off <= i < pot_on)
        level = 1.0 if i < 700 else 0.55  # turned down to level 5 after the water boiled
        flux = 35.0 + (1400.0 * level if pot else 0.0) + (60.0 if hob else 0.0)
        b.values.append(stored_value(flux * math.exp(rng.gauss(0, 0.06))))
        field = 42.0 + (6.0 if hob else 0.0) + rng.gauss(0, 1.5)
        e.values.append(stored_value(field))
        u.values.append(stored_value(11.0 * field + rng.gauss(0, 15)))
        strength = (95.0 if rng.random() < 0.1 else 40.0) * math.exp(rng.gauss(0, 0.2))
        d.values.append(stored_value(strength))

    spoken_note(folder / "notiz1.wav")
    comments = {
        hob_on: viewer_note("Herd ein Stufe 9"),
        note: "Anotiz1.wav",
        pot_off: viewer_note("Topf weg"),
        pot_on: viewer_note("Topf wieder drauf"),
        700: viewer_note("Stufe 5"),
        hob_off: viewer_note("Herd aus"),
    }
    write_log(folder / "spitzenwert_kueche.txt", [b, e, u, d], times, comments,
              ["K\u00fcche, vor dem Induktionsherd", "Spitzenwerte"], peak=True)


# Metres per degree of latitude, and of longitude at the walk's latitude.
METRES_PER_DEGREE = 111195.0
WALK_ORIGIN = (47.99512, 7.84231)


def walk_position(metres):
    """Where the walk is after that many metres: 600 m east along the street, 450 m north across
    the power line, then west past the school with the phone mast. Before the start (negative
    metres) the walker comes from the car park west of it."""
    legs = [(600, 1, 0), (450, 0, 1), (math.inf, -1, 0)]
    east = min(metres, 0.0)
    north = 0.0
    for length, de, dn in legs:
        step = min(max(metres, 0.0), length)
        east += de * step
        north += dn * step
        metres -= length
    lat = WALK_ORIGIN[0] + north / METRES_PER_DEGREE
    lon = WALK_ORIGIN[1] + east / (METRES_PER_DEGREE * math.cos(math.radians(WALK_ORIGIN[0])))
    return lat, lon


def bump(distance, centre, width):
    return math.exp(-((distance - centre) / width) ** 2)


def walk_recording(folder):
    """A walk with the meter and a GPS receiver, one sample a second for 20 minutes at 1.25 m/s:
    a transformer station at 300 m, the 110 kV line overhead at 800 m, a phone mast on a school
    roof near 1200 m. The meter keeps local summer time, the receiver UTC; it runs from two
    minutes before the recording (on the way from the car park) to one minute after, and a
    waypoint marks the moment of the spoken note."""
    rng = random.Random(20210508)
    start = datetime.datetime(2021, 5, 8, 10, 0, 0)
    count = 20 * 60 + 1
    speed = 1.25
    times = [start + datetime.timedelta(seconds=i) for i in range(count)]

    b = Channel("B-Feld", "B")
    e = Channel("E-Feld", "E")
    u = Channel("K\u00f6rperspannung", "U")
    d = Channel("HF-Feldst\u00e4rke", "D")
    for i in range(count):
        at = i * speed
        flux = 22.0 + 360.0 * bump(at, 300, 22) + 150.0 * bump(at, 800, 70)
        b.values.append(stored_value(flux * math.exp(rng.gauss(0, 0.05))))
        # Lamp posts along the street, then the line's field over the open field.
        lamps = 6.0 * max(0.0, math.cos(2 * math.pi * at / 40.0)) ** 8 if at < 600 else 0.0
        field = 7.0 + lamps + 230.0 * bump(at, 800, 45) + rng.gauss(0, 0.4)
        e.values.append(stored_value(max(field, 0.5)))
        # Walking in shoes keeps the body voltage low; it still follows the field.
        u.values.append(stored_value(max(2.5 * field + rng.gauss(0, 3), 1.0)))
        burst = 2.2 if rng.random() < 0.07 else 1.0
        strength = (55.0 + 820.0 * bump(at, 1200, 110)) * burst * math.exp(rng.gauss(0, 0.15))
        d.values.append(stored_value(strength))

    note = 640  # seconds into the walk: under the line
    spoken_note(folder / "notiz2.wav", seconds=1.6, base_pitch=150)
    comments = {
        0: viewer_note("Start Parkplatz"),
        236: viewer_note("Trafostation"),
        note: "Anotiz2.wav",
        note + 24: viewer_note("Freileitung 110 kV", "Mitte der Trasse"),
        960: viewer_note("Mobilfunkmast", "Dach der Schule"),
        count - 1: viewer_note("Zur\u00fcck am Parkplatz"),
    }
    write_log(folder / "rundweg_freileitung.txt", [b, e, u, d], times, comments,
              ["Rundweg an der Freileitung", "Messung mit GPS-Empf\u00e4nger"])

    utc = datetime.timedelta(hours=2)
    gps_start = start - datetime.timedelta(minutes=2)
    gps_seconds = (count - 1) + 3 * 60

    def position_at(second):
        """The receiver's fix at that second of its log, with a metre or two of scatter."""
        walked = (second - 120) * speed
        lat, lon = walk_position(walked)
        return (lat + rng.gauss(0, 1.2) / METRES_PER_DEGREE,
                lon + rng.gauss(0, 1.2) / (METRES_PER_DEGREE * 0.67))

    def gpx_time(t):
        return (t - utc).strftime("%Y-%m-%dT%H:%M:%SZ")

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<gpx version="1.1" creator="VURodor sample" '
             'xmlns="http://www.topografix.com/GPX/1/1">',
             '  <metadata><name>Rundweg an der Freileitung</name>'
             '<time>%s</time></metadata>' % gpx_time(gps_start)]
    wlat, wlon = position_at(120 + note)
    lines.append('  <wpt lat="%.7f" lon="%.7f"><ele>251.0</ele><time>%s</time>'
                 '<name>Notiz</name></wpt>'
                 % (wlat, wlon, gpx_time(start + datetime.timedelta(seconds=note))))
    lines.append('  <trk><name>Rundweg</name><trkseg>')
    for second in range(0, gps_seconds + 1, 5):
        lat, lon = position_at(second)
        ele = 248.0 + 6.0 * math.sin(second / 300.0) + rng.gauss(0, 0.4)
        lines.append('    <trkpt lat="%.7f" lon="%.7f"><ele>%.1f</ele><time>%s</time></trkpt>'
                     % (lat, lon, ele, gpx_time(gps_start + datetime.timedelta(seconds=second))))
    lines.append('  </trkseg></trk>')
    lines.append('</gpx>')
    (folder / "rundweg_freileitung.gpx").write_bytes(("\n".join(lines) + "\n").encode("utf-8"))


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "examples"
    folder.mkdir(parents=True, exist_ok=True)
    night_recording(folder)
    night_after_recording(folder)
    peak_recording(folder)
    walk_recording(folder)


if __name__ == "__main__":
    main()
