#!/usr/bin/python3
"""Spectrogram of a run's sound: sound_picture.py RUN.wav PICTURE.png [FROM_SECONDS TO_SECONDS]

Draws the left and right channels' mix over time, up to 4 kHz on a log scale of loudness, with the
level over time below it, so the engine's gears, the countdown, the coins and the knocks show."""
import sys
import wave

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def short_time_power(mono, rate, size, step):
    """Power density of Hann-windowed slices, one-sided, as (frequencies, power[frequency, slice])."""
    window = np.hanning(size)
    count = max(1, (len(mono) - size) // step + 1)
    slices = np.lib.stride_tricks.sliding_window_view(np.pad(mono, (0, max(0, size - len(mono)))), size)[::step][:count]
    power = np.abs(np.fft.rfft(slices * window, axis=1)) ** 2 / (rate * (window ** 2).sum())
    power[:, 1:-1] *= 2
    return np.fft.rfftfreq(size, 1.0 / rate), power.T


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    with wave.open(sys.argv[1], "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 2:
            sys.exit(f"{sys.argv[1]}: expected 16-bit stereo")
        rate = w.getframerate()
        samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2)
    mono = samples.astype(np.float32).mean(axis=1) / 32768.0
    start, end = 0.0, len(mono) / rate
    if len(sys.argv) == 5:
        start, end = float(sys.argv[3]), min(end, float(sys.argv[4]))
    mono = mono[int(start * rate):int(end * rate)]
    fig, (sweep, level) = plt.subplots(2, 1, figsize=(16, 9), sharex=True, height_ratios=[4, 1])
    freqs, power = short_time_power(mono, rate, size=4096, step=1024)
    sweep.imshow(10 * np.log10(power + 1e-30), origin="lower", aspect="auto", cmap="magma", vmin=-130, vmax=-20,
                 extent=(start, end, freqs[0], freqs[-1]), interpolation="nearest")
    sweep.set_ylim(0, 4000)
    sweep.set_ylabel("Hz")
    sweep.set_title(f"{sys.argv[1].rsplit('/', 1)[-1]}: {start:.0f} to {end:.0f} s")
    hop = rate // 100
    frames = len(mono) // hop
    rms = np.sqrt((mono[:frames * hop].reshape(frames, hop) ** 2).mean(axis=1) + 1e-12)
    level.plot(start + np.arange(frames) / 100.0, 20 * np.log10(rms), linewidth=0.6)
    level.set_ylim(-80, 0)
    level.set_ylabel("dB")
    level.set_xlabel("seconds")
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=90)


if __name__ == "__main__":
    main()
