/*
 * Loads a stereo WAV into memory and measures loudness and pitch on its mono mix. Read fills the
 * samples and the rate together or leaves both empty; the measures then work on sample positions,
 * which At derives from seconds. Ranges reaching outside the sound are cut short or read as
 * silence.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A rendered WAV read back, with the few measures the sound tests make on it.
struct RenderedSound {
    int rate = 0;
    std::vector<int16_t> interleaved;
    std::vector<float> mono;

    // Empty (rate 0) when the file is not a 16-bit stereo WAV of the game's own layout.
    static RenderedSound Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RenderedSound sound;
        if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0)
            return sound;
        int16_t channels = 0, bits = 0;
        int32_t rate = 0;
        uint32_t size = 0;
        std::memcpy(&channels, bytes.data() + 22, 2);
        std::memcpy(&rate, bytes.data() + 24, 4);
        std::memcpy(&bits, bytes.data() + 34, 2);
        std::memcpy(&size, bytes.data() + 40, 4);
        // The size must match the rest of the file exactly, so a truncated file or one with
        // further chunks is turned away while rate is still 0.
        if (channels != 2 || bits != 16 || size != bytes.size() - 44) return sound;
        sound.rate = rate;
        sound.interleaved.resize(size / 2);
        std::memcpy(sound.interleaved.data(), bytes.data() + 44, size);
        sound.mono.resize(sound.interleaved.size() / 2);
        // The mean of both channels scaled to -1..1: left and right at 16384 give 32768 / 65536 =
        // 0.5.
        for (size_t i = 0; i < sound.mono.size(); ++i)
            sound.mono[i] = (sound.interleaved[2 * i] + sound.interleaved[2 * i + 1]) / 65536.0f;
        return sound;
    }

    int64_t At(double seconds) const { return static_cast<int64_t>(seconds * rate); }

    float Rms(int64_t from, int64_t to) const {
        // Clamping `to` against the clamped `from` turns a reversed range into an empty one, which
        // measures 0.
        from = std::clamp<int64_t>(from, 0, static_cast<int64_t>(mono.size()));
        to = std::clamp<int64_t>(to, from, static_cast<int64_t>(mono.size()));
        double sum = 0.0;
        for (int64_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
    }

    // The power of one frequency over [from, to), windowed, per sample.
    float Power(double frequency, int64_t from, int64_t to) const {
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, static_cast<int64_t>(mono.size()));
        if (to <= from) return 0.0f;
        // Goertzel's recurrence: two running values give the power at one frequency without a full
        // transform. An empty sound has already returned, so rate is not zero here.
        const double w = 2.0 * M_PI * frequency / rate;
        const double coefficient = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        const double n = static_cast<double>(to - from);
        for (int64_t i = from; i < to; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i - from) / n);
            const double s = mono[i] * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // Dividing by n squared makes a steady tone's result independent of the range's length: a
        // sine of amplitude A gives about A * A / 16.
        return static_cast<float>((s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (n * n));
    }

    // The strongest frequency between `low` and `high` Hz in the 2^bits samples from `from`.
    float Dominant(int64_t from, double low, double high, int bits = 13) const {
        const size_t n = size_t{1} << bits;
        std::vector<std::complex<double>> x(n);
        for (size_t i = 0; i < n; ++i) {
            const int64_t at = from + static_cast<int64_t>(i);
            const double sample = at >= 0 && at < static_cast<int64_t>(mono.size()) ? mono[at] : 0.0;
            x[i] = sample * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n)));
        }
        // Puts the samples in bit-reversed order for the in-place FFT below. With n = 8, index 1
        // trades with 4 and 3 with 6; i < j keeps a pair from being swapped back.
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        // Each pass joins neighbouring half-length transforms into one of `length`, with w
        // stepping round the unit circle.
        for (size_t length = 2; length <= n; length <<= 1) {
            const std::complex<double> turn = std::polar(1.0, -2.0 * M_PI / static_cast<double>(length));
            for (size_t i = 0; i < n; i += length) {
                std::complex<double> w(1.0);
                for (size_t k = 0; k < length / 2; ++k, w *= turn) {
                    const std::complex<double> a = x[i + k], b = x[i + k + length / 2] * w;
                    x[i + k] = a + b;
                    x[i + k + length / 2] = a - b;
                }
            }
        }
        const double binHz = static_cast<double>(rate) / static_cast<double>(n);
        // Starts at the first bin above `low`, so for a `low` of 0 or more the bin below it
        // exists. At 44100 Hz and 8192 samples a bin is about 5.38 Hz, so 200 Hz starts at bin 38.
        size_t best = static_cast<size_t>(low / binHz) + 1;
        for (size_t k = best; k < static_cast<size_t>(high / binHz); ++k)
            if (std::abs(x[k]) > std::abs(x[best])) best = k;
        // Between the bins either side, by the parabola through the three.
        const double a = std::log(std::abs(x[best - 1]) + 1e-12), b = std::log(std::abs(x[best]) + 1e-12),
                     c = std::log(std::abs(x[best + 1]) + 1e-12);
        // The peak's offset in bins, leaning to the louder neighbour: logs of 1, 3 and 2 give 0.5
        // * -1 / -3, about 0.17. Three equal bins have no peak, so the shift is 0.
        const double shift = a - 2.0 * b + c != 0.0 ? 0.5 * (a - c) / (a - 2.0 * b + c) : 0.0;
        return static_cast<float>((static_cast<double>(best) + shift) * binHz);
    }
};
