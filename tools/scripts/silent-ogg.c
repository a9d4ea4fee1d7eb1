/* Writes an Ogg Vorbis file of silence, minutes or hours long in a few hundred kilobytes: the damage
 * sweep's sound that is small on the disk and huge once decoded.
 * Usage: silent-ogg SECONDS FILE. Exit code 0 when the file was written.
 * Encoding the whole length costs a processor second a few minutes of sound; silence encodes to the same
 * packet block after block, though, so only some seconds are encoded, and the packet of one block in the
 * middle stands for the blocks the rest of the length adds, its granule positions counted on. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

enum
{
    kRate = 44100,
    kEncodedSeconds = 10,
    kMostPackets = 4096
};

typedef struct
{
    unsigned char* bytes;
    long size;
    ogg_int64_t granule;
    int last;
} Packet;

/* The frames a long block between long blocks adds: half the encoder's long block. */
static long LongStep(void)
{
    vorbis_info info;
    vorbis_info_init(&info);
    long step = 0;
    if (vorbis_encode_init_vbr(&info, 1, kRate, -0.1f) == 0)
    {
        step = (long)vorbis_info_blocksize(&info, 1) / 2;
    }
    vorbis_info_clear(&info);
    return step;
}

static int WritePage(FILE* out, const ogg_page* page)
{
    return fwrite(page->header, 1, (size_t)page->header_len, out) == (size_t)page->header_len &&
           fwrite(page->body, 1, (size_t)page->body_len, out) == (size_t)page->body_len;
}

/* Encodes FRAMES frames of silence into PACKETS (the audio packets, headers apart); returns their count,
 * or -1. The headers go into the stream. */
static long Encode(long long frames, ogg_stream_state* stream, Packet* packets)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, -0.1f) != 0)
    {
        fprintf(stderr, "silent-ogg: the encoder refused its settings\n");
        return -1;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(stream, &header);
    ogg_stream_packetin(stream, &commentHeader);
    ogg_stream_packetin(stream, &codeHeader);
    long count = 0;
    long long done = 0;
    int ended = 0;
    while (!ended && count >= 0)
    {
        const long chunk = frames - done > 4096 ? 4096 : (long)(frames - done);
        if (chunk > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)chunk);
            memset(buffer[0], 0, sizeof(float) * (size_t)chunk);
            vorbis_analysis_wrote(&dsp, (int)chunk);
            done += chunk;
        }
        else
        {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (count >= 0 && vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, NULL);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (count >= 0 && vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                if (count == kMostPackets)
                {
                    count = -1;
                    break;
                }
                Packet* kept = &packets[count++];
                kept->bytes = malloc((size_t)packet.bytes);
                if (kept->bytes == NULL)
                {
                    count = -1;
                    break;
                }
                memcpy(kept->bytes, packet.packet, (size_t)packet.bytes);
                kept->size = packet.bytes;
                kept->granule = packet.granulepos;
                kept->last = packet.e_o_s;
                ended = packet.e_o_s;
            }
        }
    }
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return count;
}

static int SamePacket(const Packet* a, const Packet* b)
{
    return a->size == b->size && memcmp(a->bytes, b->bytes, (size_t)a->size) == 0;
}

/* Puts one packet into the stream and writes the pages it completes. */
static int Put(ogg_stream_state* stream, FILE* out, const Packet* kept, ogg_int64_t granule, long number)
{
    ogg_packet packet;
    packet.packet = kept->bytes;
    packet.bytes = kept->size;
    packet.b_o_s = 0;
    packet.e_o_s = kept->last;
    packet.granulepos = granule;
    packet.packetno = number;
    ogg_stream_packetin(stream, &packet);
    ogg_page page;
    int ok = 1;
    while (ok && ogg_stream_pageout(stream, &page) != 0)
    {
        ok = WritePage(out, &page);
    }
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s SECONDS FILE\n", argv[0]);
        return 2;
    }
    const long long frames = atoll(argv[1]) * kRate;
    const long step = LongStep();
    if (step <= 0)
    {
        fprintf(stderr, "silent-ogg: the encoder refused its settings\n");
        return 1;
    }
    /* The encoded stretch is some seconds, plus what leaves a whole number of repeated blocks. */
    long long encoded = frames;
    const long long shortest = (long long)kEncodedSeconds * kRate;
    if (frames > 2 * shortest)
    {
        encoded = shortest + (frames - shortest) % step;
    }
    static Packet packets[kMostPackets];
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    const long count = Encode(encoded, &stream, packets);
    if (count < 0)
    {
        fprintf(stderr, "silent-ogg: the encoder failed\n");
        return 1;
    }
    /* The middle packet must be a long block between long blocks, as its neighbours are. */
    const long middle = count / 2;
    const long long repeats = (frames - encoded) / step;
    if (repeats > 0 && (middle < 2 || !SamePacket(&packets[middle - 1], &packets[middle]) ||
                        !SamePacket(&packets[middle], &packets[middle + 1]) ||
                        packets[middle].granule - packets[middle - 1].granule != step))
    {
        fprintf(stderr, "silent-ogg: the silence's packets differ from block to block\n");
        return 1;
    }
    FILE* out = fopen(argv[2], "wb");
    if (out == NULL)
    {
        perror(argv[2]);
        return 1;
    }
    ogg_page page;
    int ok = 1;
    while (ok && ogg_stream_flush(&stream, &page) != 0)
    {
        ok = WritePage(out, &page);
    }
    long number = 3;
    for (long i = 0; ok && i <= middle; ++i)
    {
        ok = Put(&stream, out, &packets[i], packets[i].granule, number++);
    }
    for (long long r = 1; ok && r <= repeats; ++r)
    {
        ok = Put(&stream, out, &packets[middle], packets[middle].granule + r * step, number++);
    }
    for (long i = middle + 1; ok && i < count; ++i)
    {
        ok = Put(&stream, out, &packets[i], packets[i].granule + repeats * step, number++);
    }
    while (ok && ogg_stream_flush(&stream, &page) != 0)
    {
        ok = WritePage(out, &page);
    }
    ogg_stream_clear(&stream);
    for (long i = 0; i < count; ++i)
    {
        free(packets[i].bytes);
    }
    if (fclose(out) != 0 || !ok)
    {
        fprintf(stderr, "silent-ogg: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
