#include "ProgressiveJPEG.h"

// jpeglib.h needs stdio's FILE and size_t declared first.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <cstdint>
#include <vector>

namespace service {
namespace {

// Every scan at full precision (Ah = Al = 0), so that repeating one is a valid progression.
constexpr jpeg_scan_info kScans[] = {
    {3, {0, 1, 2, 0}, 0, 0, 0, 0},
    {1, {0, 0, 0, 0}, 1, 63, 0, 0},
    {1, {1, 0, 0, 0}, 1, 63, 0, 0},
    {1, {2, 0, 0, 0}, 1, 63, 0, 0},
};

// Where each scan's marker is.
std::vector<std::size_t> scanStarts(const kit::Data& bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 2; at + 1 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA) starts.push_back(at);
    return starts;
}

}  // namespace

kit::Data progressiveJPEG(int width, int height, int quality, int repeatedScans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);  // the defaults end the process on an error: the input is ours
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.scan_info = kScans;
    info.num_scans = static_cast<int>(std::size(kScans));
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t noise = 2463534242u;  // xorshift
    while (info.next_scanline < info.image_height) {
        for (auto& sample : row) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            sample = static_cast<JSAMPLE>(noise);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    kit::Data bytes(buffer, buffer + size);
    std::free(buffer);
    if (repeatedScans <= 0) return bytes;
    const auto starts = scanStarts(bytes);
    if (starts.size() < 3) return {};
    // From the second scan's marker to the third's (which may hold the third scan's tables).
    const auto second = bytes.begin() + static_cast<std::ptrdiff_t>(starts[1]);
    const auto third = bytes.begin() + static_cast<std::ptrdiff_t>(starts[2]);
    kit::Data repeated(bytes.begin(), third);
    for (int i = 0; i < repeatedScans; ++i) repeated.insert(repeated.end(), second, third);
    repeated.insert(repeated.end(), third, bytes.end());
    return repeated;
}

}  // namespace service
