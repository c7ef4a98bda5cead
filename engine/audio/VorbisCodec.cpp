#include "engine/audio/VorbisCodec.h"

#include "engine/core/Log.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

// Debian's stb_vorbis.h carries the implementation unless STB_VORBIS_HEADER_ONLY is defined; this
// is the one translation unit that compiles it.
#include <stb_vorbis.h>

namespace engine {
namespace {

uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The bytes of the stream's second packet (the comment header), joined across Ogg pages. Empty
// when the pages end first.
std::vector<uint8_t> commentPacket(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packet;
    int index = 0;
    std::size_t offset = 0;
    while (offset + 27 <= bytes.size() && std::memcmp(bytes.data() + offset, "OggS", 4) == 0) {
        const std::size_t segments = bytes[offset + 26];
        std::size_t body = offset + 27 + segments;
        if (body > bytes.size()) break;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = bytes[offset + 27 + s];
            if (body + length > bytes.size()) return {};
            if (index == 1) packet.insert(packet.end(), bytes.begin() + body, bytes.begin() + body + length);
            body += length;
            if (length < 255 && ++index > 1) return packet; // a short segment ends a packet
        }
        offset = body;
    }
    return {};
}

// stb_vorbis sizes its comment allocations from these counts without checking them against the
// packet (a crafted count overflows its int arithmetic). Every length must fit in the packet.
bool commentsFitTheirPacket(std::span<const uint8_t> bytes) {
    const std::vector<uint8_t> packet = commentPacket(bytes);
    if (packet.size() < 7 + 4 + 4 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
        return false;
    std::size_t at = 7;
    auto take = [&](uint64_t& value) {
        if (at + 4 > packet.size()) return false;
        value = readU32(packet.data() + at);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (!take(vendor) || vendor > packet.size() - at) return false;
    at += static_cast<std::size_t>(vendor);
    if (!take(count) || count > (packet.size() - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t length = 0;
        if (!take(length) || length > packet.size() - at) return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

bool VorbisCodec::looksLikeOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<AudioClip> VorbisCodec::decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (!looksLikeOgg(bytes)) {
        Log::error("OGG '" + name + "': not an Ogg stream");
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::error("OGG '" + name + "': file too large");
        return nullptr;
    }
    if (!commentsFitTheirPacket(bytes)) {
        Log::error("OGG '" + name + "': damaged Vorbis comment header");
        return nullptr;
    }
    // The decoder works inside an arena we own: its error paths leak what they allocated from the
    // heap, and the arena also caps what a damaged stream can make it allocate.
    std::vector<char> arena;
    int error = 0;
    stb_vorbis* vorbis = nullptr;
    for (const std::size_t size : {std::size_t{256} << 10, std::size_t{2} << 20, kMaxArenaBytes}) {
        arena.assign(size, 0);
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
        if (vorbis || error != VORBIS_outofmem) break;
    }
    if (!vorbis) {
        char why[96];
        std::snprintf(why, sizeof why, "OGG '%s': not a readable Vorbis stream (decoder error %d)",
                      name.c_str(), error);
        Log::error(why);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int sampleRate = static_cast<int>(info.sample_rate);
    if (channels != 1 && channels != 2) {
        stb_vorbis_close(vorbis);
        char why[96];
        std::snprintf(why, sizeof why, "OGG '%s': %d channels (only mono or stereo)", name.c_str(), channels);
        Log::error(why);
        return nullptr;
    }
    if (sampleRate <= 0 || sampleRate > AudioClip::kMaxSampleRate) {
        stb_vorbis_close(vorbis);
        Log::error("OGG '" + name + "': sample rate out of range");
        return nullptr;
    }

    const std::size_t maxFrames = static_cast<std::size_t>(kMaxSeconds * sampleRate);
    std::vector<int16_t> samples;
    std::vector<short> chunk(4096u * static_cast<std::size_t>(channels));
    bool tooLong = false;
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * channels);
        if (samples.size() / static_cast<std::size_t>(channels) > maxFrames) {
            tooLong = true;
            break;
        }
    }
    stb_vorbis_close(vorbis);
    if (tooLong) {
        Log::error("OGG '" + name + "': longer than the decoder's limit");
        return nullptr;
    }
    if (samples.empty()) {
        Log::error("OGG '" + name + "': no samples decoded");
        return nullptr;
    }
    return AudioClip::fromInt16(name, std::move(samples), channels, sampleRate);
}

} // namespace engine
