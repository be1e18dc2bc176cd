/* Draws the author window's portrait and writes it as a baseline JPEG.
 *
 * The picture is a made-up head-and-shoulders figure built from shaded
 * ellipses and a little grain so that it reads as a photograph; it shows no
 * real person. The file is 132 x 130 pixels with a JFIF 1.01 header at
 * 300 x 300 dpi, luminance sampled 2 x 2 and both chrominances 1 x 1, the
 * standard quantisation and Huffman tables, one interleaved scan, no restart
 * interval and no comment: what jpeg_set_defaults gives, plus the density.
 *
 * Usage: make_retrato OUTPUT
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

enum { W = 132, H = 130 };

static float img[H][W][3];

static void set(int x, int y, float r, float g, float b)
{
    img[y][x][0] = r;
    img[y][x][1] = g;
    img[y][x][2] = b;
}

/* Inside an ellipse: returns the squared normalised radius, <= 1 inside. */
static float ell(float x, float y, float cx, float cy, float rx, float ry)
{
    float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v;
}

/* Light on a bulging surface over an ellipse, from the upper left. */
static float shade(float x, float y, float cx, float cy, float rx, float ry)
{
    float u = (x - cx) / rx, v = (y - cy) / ry;
    float w = 1.0f - u * u - v * v;
    float nz = w > 0 ? sqrtf(w) : 0;
    float d = -0.45f * u - 0.5f * v + 0.74f * nz;
    return 0.45f + 0.6f * (d > 0 ? d : 0);
}

static unsigned grain_state = 12345u;

static float grain(void)
{
    grain_state = grain_state * 1103515245u + 12345u;
    return ((grain_state >> 16) & 0x7fff) / 32767.0f - 0.5f;
}

static void draw(void)
{
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            float fx = x + 0.5f, fy = y + 0.5f;
            /* Studio backdrop: a soft blue-grey, lighter behind the head. */
            float glow = expf(-ell(fx, fy, 60, 50, 70, 60));
            float t = fy / H;
            set(x, y, 95 + 55 * glow - 25 * t, 110 + 55 * glow - 25 * t, 135 + 50 * glow - 25 * t);

            /* Shoulders in a dark jacket. */
            if (ell(fx, fy, 66, 146, 66, 48) <= 1) {
                float s = shade(fx, fy, 60, 140, 80, 60);
                set(x, y, 48 * s, 54 * s, 72 * s);
                /* Shirt collar opening and tie. */
                float dx = fabsf(fx - 66);
                if (fy > 100 && dx < (fy - 100) * 0.55f) {
                    set(x, y, 232 * s, 232 * s, 226 * s);
                    if (fy > 106 && dx < 2.5f + (fy - 106) * 0.12f)
                        set(x, y, 128 * s, 34 * s, 44 * s);
                }
            }

            /* Neck, in the chin's shadow at the top. */
            if (fabsf(fx - 66) < 12 && fy > 76 && fy < 108 && ell(fx, fy, 66, 146, 66, 48) > 0.93f) {
                float s = 0.55f + 0.35f * fminf(1, (fy - 76) / 22) - 0.012f * fabsf(fx - 60);
                set(x, y, 214 * s, 168 * s, 138 * s);
            }

            /* Ears. */
            for (int side = -1; side <= 1; side += 2) {
                if (ell(fx, fy, 66 + side * 25.5f, 58, 4.5f, 8) <= 1) {
                    float s = shade(fx, fy, 66 + side * 25.5f, 58, 6, 10) * 0.9f;
                    set(x, y, 210 * s, 160 * s, 130 * s);
                }
            }

            /* Face. */
            if (ell(fx, fy, 66, 56, 25, 32) <= 1) {
                float s = shade(fx, fy, 66, 56, 25, 32);
                float r = 224, g = 182, b = 152;
                /* Cheeks a little warmer. */
                float cheek = expf(-ell(fx, fy, 54, 68, 6, 5)) + expf(-ell(fx, fy, 78, 68, 6, 5));
                r += 10 * cheek;
                g -= 6 * cheek;
                /* Nose: a lit ridge and a shadow beside it. */
                if (fy > 56 && fy < 72) {
                    float ridge = fx - (65 + (fy - 56) * 0.1f);
                    s += 0.08f * expf(-ridge * ridge / 2) - 0.12f * expf(-(ridge - 4) * (ridge - 4) / 3);
                }
                if (ell(fx, fy, 66, 72, 6, 2.2f) <= 1)
                    s *= 0.8f;
                set(x, y, r * s, g * s, b * s);

                /* Eyes, brows and mouth. */
                for (int side = -1; side <= 1; side += 2) {
                    float ex = 66 + side * 10.5f;
                    if (ell(fx, fy, ex, 59, 5, 2.4f) <= 1) {
                        set(x, y, 236 * s, 232 * s, 228 * s);
                        if (ell(fx, fy, ex + 0.5f, 59, 2.2f, 2.2f) <= 1)
                            set(x, y, 80, 56, 36);
                        if (ell(fx, fy, ex + 0.5f, 59, 0.9f, 0.9f) <= 1)
                            set(x, y, 20, 16, 14);
                    }
                    if (ell(fx, fy, ex, 53 - 0.01f * (fx - ex) * (fx - ex), 6.5f, 1.3f) <= 1)
                        set(x, y, 62 * s, 44 * s, 32 * s);
                }
                if (ell(fx, fy, 66, 80, 7.5f, 1.9f) <= 1)
                    set(x, y, 176 * s, 92 * s, 88 * s);
            }

            /* Hair: a cap over the top of the head and down to the ears. */
            if (ell(fx, fy, 66, 52, 27.5f, 32) <= 1 &&
                (fy < 36 + 0.004f * (fx - 66) * (fx - 66) * fabsf(fx - 66) / 6 ||
                 (fabsf(fx - 66) > 23 && fy < 54))) {
                float s = shade(fx, fy, 66, 52, 28, 32);
                float strand = 0.85f + 0.15f * sinf(fx * 1.3f + fy * 0.35f);
                set(x, y, 70 * s * strand, 48 * s * strand, 32 * s * strand);
            }
        }
    }

    /* A gentle blur and film grain, as a small camera would give. */
    static float out[H][W][3];
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            for (int c = 0; c < 3; c++) {
                float sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int yy = y + dy, xx = x + dx;
                        if (yy >= 0 && yy < H && xx >= 0 && xx < W) {
                            float wgt = (dx == 0 && dy == 0) ? 4.0f : (dx == 0 || dy == 0) ? 2.0f : 1.0f;
                            sum += img[yy][xx][c] * wgt;
                            n += (int)wgt;
                        }
                    }
                out[y][x][c] = sum / n;
            }
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float g = 10 * grain();
            for (int c = 0; c < 3; c++)
                img[y][x][c] = out[y][x][c] + g;
        }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_retrato OUTPUT\n");
        return 2;
    }
    draw();

    FILE* file = fopen(argv[1], "wb");
    if (!file) {
        perror(argv[1]);
        return 1;
    }
    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = W;
    cinfo.image_height = H;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.optimize_coding = FALSE;  /* keep the four standard Huffman tables */
    cinfo.restart_interval = 0;
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;  /* dots per inch */
    cinfo.X_density = 300;
    cinfo.Y_density = 300;
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    cinfo.comp_info[1].h_samp_factor = cinfo.comp_info[1].v_samp_factor = 1;
    cinfo.comp_info[2].h_samp_factor = cinfo.comp_info[2].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);

    JSAMPLE row[W * 3];
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = (int)cinfo.next_scanline;
        for (int x = 0; x < W; x++)
            for (int c = 0; c < 3; c++) {
                float v = img[y][x][c];
                row[x * 3 + c] = (JSAMPLE)(v < 0 ? 0 : v > 255 ? 255 : lroundf(v));
            }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (fclose(file) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
