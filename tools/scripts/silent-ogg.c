/* Writes an Ogg Vorbis file of silence, minutes or hours long in a few hundred kilobytes: the damage
 * sweep's sound that is small on the disk and huge once decoded.
 * Usage: silent-ogg SECONDS FILE. Exit code 0 when the file was written. */
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

static int WritePage(FILE* out, const ogg_page* page)
{
    return fwrite(page->header, 1, (size_t)page->header_len, out) == (size_t)page->header_len &&
           fwrite(page->body, 1, (size_t)page->body_len, out) == (size_t)page->body_len;
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s SECONDS FILE\n", argv[0]);
        return 2;
    }
    const long rate = 44100;
    const long long frames = atoll(argv[1]) * rate;
    FILE* out = fopen(argv[2], "wb");
    if (out == NULL)
    {
        perror(argv[2]);
        return 1;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, -0.1f) != 0)
    {
        fprintf(stderr, "silent-ogg: the encoder refused its settings\n");
        return 1;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    int ok = 1;
    while (ok && ogg_stream_flush(&stream, &page) != 0)
    {
        ok = WritePage(out, &page);
    }
    long long done = 0;
    int ended = 0;
    while (ok && !ended)
    {
        const long chunk = frames - done > 4096 ? 4096 : (long)(frames - done);
        if (chunk > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)chunk);
            for (long i = 0; i < chunk; ++i)
            {
                buffer[0][i] = 0.0f;
            }
            vorbis_analysis_wrote(&dsp, (int)chunk);
            done += chunk;
        }
        else
        {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, NULL);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0)
                {
                    ok = WritePage(out, &page);
                    ended = ogg_page_eos(&page);
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (fclose(out) != 0 || !ok)
    {
        fprintf(stderr, "silent-ogg: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
