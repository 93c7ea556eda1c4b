/*
 * Turns an InputRecording into bytes and back. Encode writes a header, the fields and a closing
 * hash through a Writer. Decode checks size, magic, format number and hash first, then reads the
 * fields through a Reader in the order Encode wrote them, so a change to one side needs its match
 * in the other. After its first fault a Reader yields zeros and empty texts, which lets the
 * parsing code run on to its next check; Decode returns a recording only if no fault was kept.
 */
#include "platform/input/InputRecording.h"

#include "platform/core/BitCast.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

using Kind = InputEvent::Kind;

// The highest values ReadEvents takes before it casts to the enums. A kind placed after KeyUp
// would be written but refused on reading until this names it.
constexpr auto kLastKind = static_cast<uint64_t>(Kind::KeyUp);
constexpr auto kLastKey = static_cast<uint64_t>(KeyCode::PadStickRight);
constexpr int kLargestSide = 16384;
// A frame given more than an hour is no frame a run had; nor is a pointer a million pixels out.
constexpr float kLongestFrame = 3600.0f;
constexpr float kFarthestPointer = 1e6f;

// Decides which fields follow an event's kind, for writing and reading alike: number and position
// for a pointer, a key for the rest.
bool IsPointer(Kind kind) { return kind != Kind::KeyDown && kind != Kind::KeyUp; }

class Writer {
public:
    void Bytes(std::string_view bytes) { out_.append(bytes); }
    // Lowest byte first whatever the machine's own order: 0x0102 in two bytes is 02 01.
    void Fixed(uint64_t value, int size) {
        for (int i = 0; i < size; ++i) out_.push_back(static_cast<char>(value >> (8 * i) & 0xff));
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
    // The loop body runs before its test so that 0 still takes one byte.
    void Whole(uint64_t value) {
        do {
            const auto low = static_cast<uint8_t>(value & 0x7f);
            value >>= 7;
            out_.push_back(static_cast<char>(value ? low | 0x80 : low));
        } while (value);
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void Signed(int64_t value) { Whole((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63)); }
    void Float(float value) { Fixed(BitCast<uint32_t>(value), 4); }
    void Text(const std::string& text) {
        Whole(text.size());
        Bytes(text);
    }
    std::string& out() { return out_; }

private:
    std::string out_;
};

// Reads what Writer wrote; the first fault ends the reading and is kept in `error`.
class Reader {
public:
    // Keeps a view and no copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return bytes_.size() - at_; }
    bool Fail(const std::string& why) {
        // Later faults mostly follow from the first, so the first reason stays.
        if (error_.empty()) error_ = why;
        return false;
    }

    // Gives the whole part asked for or, after a fault, an empty one; it never gives a shortened
    // part.
    std::string_view Bytes(size_t size) {
        if (!ok()) return {};
        if (size > left()) {
            Fail("it ends early, at byte " + std::to_string(bytes_.size()));
            return {};
        }
        const std::string_view part = bytes_.substr(at_, size);
        at_ += size;
        return part;
    }
    uint64_t Fixed(int size) {
        const std::string_view part = Bytes(static_cast<size_t>(size));
        uint64_t value = 0;
        for (size_t i = 0; i < part.size(); ++i) value |= uint64_t{static_cast<uint8_t>(part[i])} << (8 * i);
        return value;
    }
    uint64_t Whole() {
        uint64_t value = 0;
        for (int shift = 0; ok(); shift += 7) {
            const std::string_view part = Bytes(1);
            if (part.empty()) break;
            const auto byte = static_cast<uint8_t>(part[0]);
            // The tenth byte has room for one bit. Refusing anything above 1 also refuses a set
            // top bit, so the shift never passes 63.
            if (shift == 63 && byte > 1) {
                Fail("a number at byte " + std::to_string(at_ - 1) + " is longer than 64 bits");
                break;
            }
            value |= uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80)) return value;
        }
        return 0;
    }
    // Undoes Writer::Signed: 3 gives 1 ^ -1, which is -2.
    int64_t Signed() {
        const uint64_t zigzag = Whole();
        return static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
    }
    float Float() { return BitCast<float>(static_cast<uint32_t>(Fixed(4))); }
    std::string Text() {
        const uint64_t size = Whole();
        // Compared in 64 bits before the cast, which could cut the number where size_t is
        // narrower.
        if (size > left()) {
            Fail("a text at byte " + std::to_string(at_) + " claims " + std::to_string(size) + " bytes, more than are left");
            return {};
        }
        return std::string(Bytes(static_cast<size_t>(size)));
    }
    // A count of items that take at least `leastBytes` each: never more than the bytes left hold.
    size_t Count(const char* what, size_t leastBytes) {
        const uint64_t count = Whole();
        // Dividing avoids the overflow that count * leastBytes could have. With 10 bytes left and
        // 3 an item, a count of 4 is refused.
        if (ok() && count > left() / leastBytes) {
            Fail(std::string("it claims ") + std::to_string(count) + " " + what + ", more than its bytes hold");
            return 0;
        }
        return ok() ? static_cast<size_t>(count) : 0;
    }
    // The next frame of a list in frame order, from its step after the previous one.
    int64_t Frame(int64_t previous, int64_t frames, const char* what) {
        const uint64_t step = Whole();
        // `previous` starts at 0 and never passes `frames`, so the difference is not negative. An
        // item may fall on `frames` itself.
        if (ok() && step > static_cast<uint64_t>(frames - previous))
            Fail(std::string(what) + " falls after the last frame, " + std::to_string(frames));
        return ok() ? previous + static_cast<int64_t>(step) : previous;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

// Writes the count, then each item's frame as the step from the one before: frames 10, 10, 13
// become 10, 0, 3. The items must be in frame order, as a step back would wrap to a huge number
// that Reader::Frame refuses.
template <class Item>
void WriteFrames(Writer& out, const std::vector<Item>& items, auto&& writeItem) {
    out.Whole(items.size());
    int64_t previous = 0;
    for (const Item& item : items) {
        out.Whole(static_cast<uint64_t>(item.frame - previous));
        previous = item.frame;
        writeItem(item);
    }
}

void ReadEvents(Reader& in, InputRecording& recording) {
    // A step, a kind and a key take three bytes at least.
    const size_t count = in.Count("events", 3);
    int64_t frame = 0;
    for (size_t i = 0; i < count && in.ok(); ++i) {
        frame = in.Frame(frame, recording.frames, "an event");
        const uint64_t kind = in.Whole();
        if (in.ok() && kind > kLastKind) {
            in.Fail("event " + std::to_string(i) + " is of no kind this version knows (" + std::to_string(kind) + ")");
            return;
        }
        InputEvent event;
        event.kind = static_cast<Kind>(kind);
        if (IsPointer(event.kind)) {
            const int64_t id = in.Signed();
            event.position = {in.Float(), in.Float()};
            // Checked while still 64 bits wide, since the cast to int below could turn it into
            // another number.
            if (in.ok() && (id < INT32_MIN || id > INT32_MAX)) {
                in.Fail("event " + std::to_string(i) + " names finger or button " + std::to_string(id));
                return;
            }
            // Put as "not within" so that a NaN, which fails every comparison, is refused too.
            if (in.ok() && !(std::fabs(event.position.x) <= kFarthestPointer && std::fabs(event.position.y) <= kFarthestPointer)) {
                in.Fail("event " + std::to_string(i) + " points nowhere on any screen");
                return;
            }
            event.id = static_cast<int>(id);
        } else {
            const uint64_t key = in.Whole();
            if (in.ok() && key > kLastKey) {
                in.Fail("event " + std::to_string(i) + " names a key this version does not know (" + std::to_string(key) + ")");
                return;
            }
            event.key = static_cast<KeyCode>(key);
        }
        // An event cut short by the end of the bytes may still be added here; Decode then drops
        // the whole recording.
        recording.events.push_back({frame, event});
    }
}

}  // namespace

// Mixes in one byte at a time, so order counts. Passing an earlier result as `hash` carries on
// from it: hashing "a" and then "b" that way equals hashing "ab".
uint64_t RecordingHash(const std::string& bytes, uint64_t hash) {
    for (const char c : bytes) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed and give
        // another hash there.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A frame time holds until the next one: with changes at frames 0 and 10, frame 9 gets the first
// and frame 10 the second. A frame before the first change gets the first one's time. The list
// must be in frame order for the search.
std::optional<float> InputRecording::FrameSecondsAt(int64_t frame) const {
    if (frameTimes.empty()) return std::nullopt;
    const auto after = std::upper_bound(frameTimes.begin(), frameTimes.end(), frame,
                                        [](int64_t f, const FrameTime& change) { return f < change.frame; });
    return after == frameTimes.begin() ? frameTimes.front().seconds : std::prev(after)->seconds;
}

// Gives the first match, or null. The pointer is into the vector, so adding or removing
// fingerprints can leave it dangling.
const InputRecording::Fingerprint* InputRecording::FindFingerprint(const std::string& name) const {
    const auto found = std::find_if(fingerprints.begin(), fingerprints.end(),
                                    [&](const Fingerprint& f) { return f.name == name; });
    return found == fingerprints.end() ? nullptr : &*found;
}

std::string InputRecording::Encode() const {
    Writer out;
    out.Bytes({kMagic, sizeof kMagic});
    out.Fixed(kFormatVersion, 2);
    out.Whole(seed);
    out.Whole(fingerprints.size());
    for (const Fingerprint& f : fingerprints) {
        out.Text(f.name);
        out.Fixed(f.value, 8);
    }
    out.Whole(settings.size());
    for (const Setting& s : settings) {
        out.Text(s.name);
        out.Text(s.value);
    }
    out.Whole(files.size());
    for (const StartFile& f : files) {
        out.Text(f.name);
        // The flag keeps a missing file apart from one that is there but empty.
        out.Whole(f.content ? 1 : 0);
        if (f.content) out.Text(*f.content);
    }
    out.Whole(static_cast<uint64_t>(frames));
    WriteFrames(out, frameTimes, [&](const FrameTime& t) { out.Float(t.seconds); });
    WriteFrames(out, screenSizes, [&](const ScreenSize& s) {
        out.Whole(static_cast<uint64_t>(s.width));
        out.Whole(static_cast<uint64_t>(s.height));
    });
    WriteFrames(out, events, [&](const Event& e) {
        out.Whole(static_cast<uint64_t>(e.event.kind));
        if (IsPointer(e.event.kind)) {
            out.Signed(e.event.id);
            out.Float(e.event.position.x);
            out.Float(e.event.position.y);
        } else {
            out.Whole(static_cast<uint64_t>(e.event.key));
        }
    });
    // The hash is worked out before its own bytes are appended, so it covers everything from the
    // magic to the last event.
    out.Fixed(RecordingHash(out.out()), 8);
    return std::move(out.out());
}

std::optional<InputRecording> InputRecording::Decode(const std::string& bytes, std::string& error) {
    if (bytes.size() > kLargestFile) {
        error = "it is larger than " + std::to_string(kLargestFile) + " bytes";
        return std::nullopt;
    }
    // The length is tested first so that memcmp does not read past a short input.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "it is not a recording of this game";
        return std::nullopt;
    }
    Reader in(bytes);
    in.Bytes(sizeof kMagic);
    const auto version = static_cast<uint16_t>(in.Fixed(2));
    // Comes before the hash check, so a newer format is named as such even if it ends in another
    // way.
    if (in.ok() && version > kFormatVersion) {
        error = "it was made by a newer version of the game (recording format " + std::to_string(version) +
                "; this one reads format " + std::to_string(kFormatVersion) + " and older)";
        return std::nullopt;
    }
    if (in.ok() && version == 0) in.Fail("its format number is 0, which no version wrote");
    // The check covers every byte before it, so any damage is told as such before the fields
    // it garbles are.
    if (in.ok() && bytes.size() < sizeof kMagic + 2 + 8) in.Fail("it ends early, at byte " + std::to_string(bytes.size()));
    if (in.ok()) {
        const std::string body = bytes.substr(0, bytes.size() - 8);
        Reader check(std::string_view(bytes).substr(bytes.size() - 8));
        if (check.Fixed(8) != RecordingHash(body)) in.Fail("it is damaged: its check does not match its bytes");
    }
    // Stops short of the hash, so no field can read into it. `in` keeps faults of the header and
    // the check, `body` those of the fields.
    Reader body(std::string_view(bytes).substr(0, in.ok() ? bytes.size() - 8 : 0));
    InputRecording recording;
    if (in.ok()) {
        body.Bytes(sizeof kMagic + 2);
        recording.seed = body.Whole();
        // A name's length and eight bytes of hash.
        for (size_t i = 0, n = body.Count("fingerprints", 9); i < n && body.ok(); ++i) {
            Fingerprint f;
            f.name = body.Text();
            f.value = body.Fixed(8);
            recording.fingerprints.push_back(std::move(f));
        }
        // Two texts, each with at least a byte for its length.
        for (size_t i = 0, n = body.Count("settings", 2); i < n && body.ok(); ++i) {
            Setting s;
            s.name = body.Text();
            s.value = body.Text();
            recording.settings.push_back(std::move(s));
        }
        for (size_t i = 0, n = body.Count("files", 2); i < n && body.ok(); ++i) {
            StartFile f;
            f.name = body.Text();
            const uint64_t present = body.Whole();
            if (body.ok() && present > 1) body.Fail("the file " + f.name + " is neither there nor missing");
            if (present == 1) f.content = body.Text();
            recording.files.push_back(std::move(f));
        }
        const uint64_t frames = body.Whole();
        // The limit keeps the cast below from turning negative, which Reader::Frame relies on.
        // After this fault the later counts come back as 0.
        if (body.ok() && frames > static_cast<uint64_t>(INT64_MAX / 2)) body.Fail("it claims " + std::to_string(frames) + " frames");
        recording.frames = static_cast<int64_t>(frames);
        int64_t frame = 0;
        // A step of at least one byte and a four-byte float.
        for (size_t i = 0, n = body.Count("frame times", 5); i < n && body.ok(); ++i) {
            frame = body.Frame(frame, recording.frames, "a frame time");
            const float seconds = body.Float();
            if (body.ok() && !(seconds > 0.0f && seconds <= kLongestFrame))
                body.Fail("frame " + std::to_string(frame) + " was given " + std::to_string(seconds) + " s");
            recording.frameTimes.push_back({frame, seconds});
        }
        // Each list counts its steps from frame 0 again, as WriteFrames does.
        frame = 0;
        for (size_t i = 0, n = body.Count("screen sizes", 3); i < n && body.ok(); ++i) {
            frame = body.Frame(frame, recording.frames, "a screen size");
            const uint64_t width = body.Whole();
            const uint64_t height = body.Whole();
            if (body.ok() && (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide))
                body.Fail("frame " + std::to_string(frame) + " has a screen of " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels");
            recording.screenSizes.push_back({frame, static_cast<int>(width), static_cast<int>(height)});
        }
        ReadEvents(body, recording);
        if (body.ok() && body.left() > 0) body.Fail(std::to_string(body.left()) + " bytes follow its last event");
    }
    if (!in.ok() || !body.ok()) {
        // A fault in the header or check comes first, as the fields were then not read at all.
        error = in.ok() ? body.error() : in.error();
        return std::nullopt;
    }
    return recording;
}
