/*
 * Encodes two float channels into a complete Ogg Vorbis stream held in memory. EncodeVorbis drives
 * one Encoder through its header, sample and take steps in that order. libvorbis turns blocks of
 * samples into packets, libogg gathers the packets into pages, and the finished pages collect in
 * one byte vector.
 */
#include "tools/artgen/Vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/artgen/Wave.h"

namespace artgen {
namespace {

// Each file gets the same stream serial number, so a file's bytes depend on its samples alone.
constexpr int kSerial = 0x44444450;
constexpr int kBlock = 1024;

// A page only points into memory the ogg stream owns, so its bytes are copied out before the next
// call on that stream.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

class Encoder {
public:
    explicit Encoder(float quality) {
        vorbis_info_init(&m_info);
        if (vorbis_encode_init_vbr(&m_info, 2, kSampleRate, quality) != 0) {
            // A throwing constructor never reaches the destructor, so the info is cleared here by
            // hand.
            vorbis_info_clear(&m_info);
            throw std::runtime_error("artgen: libvorbisenc refused the encoding settings");
        }
        vorbis_comment_init(&m_comment);
        vorbis_comment_add_tag(&m_comment, "TITLE", "Doubledrop");
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, kSerial);
    }
    // Tears down in reverse order of set-up, because the block refers to the DSP state and the DSP
    // state to the info.
    ~Encoder() {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    // The libvorbis structs hold pointers to one another and to heap memory, so a copy would be
    // freed twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Headers() {
        ogg_packet id, comment, code;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &id, &comment, &code);
        ogg_stream_packetin(&m_stream, &id);
        ogg_stream_packetin(&m_stream, &comment);
        ogg_stream_packetin(&m_stream, &code);
        // The audio starts on a page of its own, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            Append(m_out, page);
    }

    // Feeds the music in chunks: 2500 frames go in as 1024, 1024 and 452. Headers() must have run
    // first, since a decoder needs its three packets before any audio.
    void Samples(const Stereo& music) {
        for (std::size_t at = 0; at < music.Frames(); at += kBlock) {
            const auto n = std::min<std::size_t>(kBlock, music.Frames() - at);
            float** buffer = vorbis_analysis_buffer(&m_dsp, int(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = std::clamp(music.left[at + i], -1.0f, 1.0f);
                buffer[1][i] = std::clamp(music.right[at + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&m_dsp, int(n));
            Drain();
        }
        // Zero frames marks the end of the stream, which lets libvorbis release the blocks it was
        // still holding back.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain();
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            Append(m_out, page);
    }

    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    // Moves on whatever is ready. A chunk may complete no block at all, and pageout gives a page
    // only once enough data has gathered, so the rest waits for a later call or the final flush.
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_stream, &packet);
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    Append(m_out, page);
            }
        }
    }

    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    std::vector<std::uint8_t> m_out;
};

}  // namespace

std::vector<std::uint8_t> EncodeVorbis(const Stereo& music, float quality) {
    // The left channel's length also bounds the reads from the right one, so a shorter right
    // channel would be read past its end.
    if (music.left.size() != music.right.size())
        throw std::logic_error("artgen: music channels of different lengths");
    Encoder encoder(quality);
    encoder.Headers();
    encoder.Samples(music);
    return encoder.Take();
}

}  // namespace artgen
