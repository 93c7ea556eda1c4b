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
    fig, (spec, level) = plt.subplots(2, 1, figsize=(16, 9), sharex=True, gridspec_kw={"height_ratios": [4, 1]})
    spec.specgram(mono, NFFT=4096, Fs=rate, noverlap=3072, cmap="magma", vmin=-130, vmax=-20,
                  xextent=(start, end))
    spec.set_ylim(0, 4000)
    spec.set_ylabel("Hz")
    spec.set_title(f"{sys.argv[1].rsplit('/', 1)[-1]}: {start:.0f} to {end:.0f} s")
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
