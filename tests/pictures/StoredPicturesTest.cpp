// The pictures and the icon stored with the program, as bytes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/pictures/PictureTestSupport.h"

namespace {

std::int32_t I32(const Bytes& b, std::size_t at) { return std::int32_t(GetU32(b, at)); }
int BigU16(const Bytes& b, std::size_t at) { return b.at(at) << 8 | b.at(at + 1); }

}  // namespace

TEST(StoredPictures, OnlyTheStoredNamesAreFound)
{
    for (const char* name : {"aviso.bmp", "retrato.jpg", "mainicon.ico"})
        EXPECT_FALSE(StoredFile(name).empty()) << name;
    for (const char* name : {"", "aviso", "AVISO.BMP", "resources/aviso.bmp", "aviso.bmp "})
        EXPECT_TRUE(StoredFile(name).empty()) << name;
}

TEST(StoredPictures, WarningSignFileLayout)
{
    const Bytes bmp = Stored("aviso.bmp");
    ASSERT_EQ(bmp.size(), 4310u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(I32(bmp, 2), 4310);   // file size
    EXPECT_EQ(I32(bmp, 10), 54);    // pixel offset
    EXPECT_EQ(I32(bmp, 14), 40);    // info header size
    EXPECT_EQ(I32(bmp, 18), 37);    // width
    EXPECT_EQ(I32(bmp, 22), 38);    // height, bottom row first
    EXPECT_EQ(GetU16(bmp, 26), 1);  // planes
    EXPECT_EQ(GetU16(bmp, 28), 24); // bits per pixel
    EXPECT_EQ(I32(bmp, 30), 0);     // no compression
    EXPECT_EQ(I32(bmp, 34), 4256);  // image size
    EXPECT_EQ(I32(bmp, 38), 3780);
    EXPECT_EQ(I32(bmp, 42), 3780);
    EXPECT_EQ(I32(bmp, 46), 0);     // no colour table
}

TEST(StoredPictures, WarningSignPixels)
{
    const Bytes bmp = Stored("aviso.bmp");
    ASSERT_EQ(bmp.size(), 4310u);
    std::map<std::uint32_t, int> counts;
    for (int stored = 0; stored < 38; ++stored) {
        const unsigned char* row = bmp.data() + 54 + stored * 112;
        EXPECT_EQ(row[111], 0);  // padding byte
        for (int x = 0; x < 37; ++x)
            ++counts[std::uint32_t{row[x * 3 + 2]} << 16 | row[x * 3 + 1] << 8 | row[x * 3]];
    }
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0x000000], 110);
    EXPECT_EQ(counts[0xFFFF00], 508);
    EXPECT_EQ(counts[0xFF0000], 122);
    EXPECT_EQ(counts[0xFFFFFF], 666);

    // Stored first: the bottom row. Its first pixel is white and the
    // point of the triangle is its only black one.
    const unsigned char* bottom = bmp.data() + 54;
    for (int x = 0; x < 37; ++x) {
        const bool black = bottom[x * 3] == 0 && bottom[x * 3 + 1] == 0 && bottom[x * 3 + 2] == 0;
        EXPECT_EQ(black, x == 18) << x;
    }
    EXPECT_EQ(bottom[0], 255);
    // The top row, stored last, is all black.
    const Bytes top(bmp.begin() + 54 + 37 * 112, bmp.begin() + 54 + 37 * 112 + 111);
    EXPECT_EQ(top, Bytes(111, 0));
}

// Walks the portrait's markers up to the start of its one scan.
TEST(StoredPictures, PortraitStructure)
{
    const Bytes jpg = Stored("retrato.jpg");
    ASSERT_GT(jpg.size(), 1000u);
    EXPECT_EQ(BigU16(jpg, 0), 0xFFD8);
    EXPECT_EQ(BigU16(jpg, jpg.size() - 2), 0xFFD9);

    std::size_t at = 2;
    std::vector<int> markers;
    int quantTables = 0;
    std::set<int> huffmanTables;
    bool sawJfif = false;
    bool sawFrame = false;
    while (at + 4 <= jpg.size()) {
        ASSERT_EQ(jpg[at], 0xFF);
        const int marker = jpg[at + 1];
        const int length = BigU16(jpg, at + 2);
        ASSERT_LE(at + 2 + length, jpg.size());
        const Bytes body(jpg.begin() + at + 4, jpg.begin() + at + 2 + length);
        markers.push_back(marker);
        EXPECT_NE(marker, 0xFE) << "no comment";
        EXPECT_NE(marker, 0xDD) << "no restart interval";
        EXPECT_TRUE(marker != 0xC2 && marker != 0xC1) << "baseline only";
        if (marker == 0xE0) {
            EXPECT_EQ(Left(body, 5), (Bytes{'J', 'F', 'I', 'F', 0}));
            EXPECT_EQ(body[5], 1);  // version 1.01
            EXPECT_EQ(body[6], 1);
            EXPECT_EQ(body[7], 1);  // dots per inch
            EXPECT_EQ(BigU16(body, 8), 300);
            EXPECT_EQ(BigU16(body, 10), 300);
            EXPECT_EQ(body[12], 0);  // no thumbnail
            EXPECT_EQ(body[13], 0);
            sawJfif = true;
        } else if (marker == 0xDB) {
            for (std::size_t i = 0; i < body.size(); i += 65) {
                EXPECT_EQ(body[i] >> 4, 0);  // 8-bit entries
                ++quantTables;
            }
        } else if (marker == 0xC4) {
            for (std::size_t i = 0; i < body.size();) {
                huffmanTables.insert(body[i]);
                int values = 0;
                for (int n = 1; n <= 16; ++n)
                    values += body.at(i + n);
                i += 17 + values;
            }
        } else if (marker == 0xC0) {
            EXPECT_EQ(body[0], 8);
            EXPECT_EQ(BigU16(body, 1), 130);  // height
            EXPECT_EQ(BigU16(body, 3), 132);  // width
            EXPECT_EQ(body[5], 3);
            EXPECT_EQ(Bytes(body.begin() + 6, body.begin() + 15),
                      (Bytes{0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01}));
            sawFrame = true;
        } else if (marker == 0xDA) {
            EXPECT_EQ(body[0], 3);  // interleaved: all three components
            break;
        }
        at += 2 + length;
    }
    EXPECT_TRUE(sawJfif);
    EXPECT_TRUE(sawFrame);
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.front(), 0xE0);
    EXPECT_EQ(markers.back(), 0xDA);
    EXPECT_EQ(quantTables, 2);
    EXPECT_EQ(huffmanTables, (std::set<int>{0x00, 0x10, 0x01, 0x11}));
    // One scan: no second start-of-scan marker in the entropy data.
    EXPECT_EQ(Find(jpg, "\xFF\xDA", at + 2), std::string_view::npos);
}

TEST(StoredPictures, MainIconHeader)
{
    const Bytes ico = Stored("mainicon.ico");
    ASSERT_GT(ico.size(), 22u);
    EXPECT_EQ(GetU16(ico, 2), 1);  // an icon
    EXPECT_EQ(GetU16(ico, 4), 1);  // one picture
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);         // colours
    EXPECT_EQ(GetU16(ico, 12), 4); // bits per pixel
}
