/*
 * Builds a sample API reply for benchmarks: a status, a message and a result array of varied icon
 * records, grown until their JSON reaches 64 KiB.
 */
#include "SampleReply.h"

#include <string>

#include "foundation/Json.h"

kit::Value sampleReply() {
    kit::Array items;
    std::size_t size = 0;
    for (int i = 0; size < 64 * 1024; ++i) {
        const std::string id = std::to_string(100000 + i);
        kit::Value item(kit::Dict{
            {"icon_id", id},
            {"user_id", 500 + i % 37},
            {"name", "Icon set " + id},
            {"image_url", "https://img.example.test/icons/" + id + "/original.png"},
            {"thumbnail_url", "https://img.example.test/icons/" + id + "/thumb@2x.png"},
            {"download_count", i * 13},
            {"like_count", i % 101},
            {"liked", i % 3 == 0},
            {"rating", 3.5 + (i % 10) / 10.0},
            {"comment", "かわいいアイコン、ありがとうございます! \"quoted\" text #" + id},
            {"tags", kit::Array{"cute", "pastel", "app"}},
            {"created", "2013-06-0" + std::to_string(1 + i % 9) + " 12:34:56"},
        });
        // One byte per record for the separating comma, so the loop stops at the first record that
        // brings the count to 65536 bytes or more.
        size += kit::json::write(item).size() + 1;
        items.push_back(std::move(item));
    }
    return kit::Dict{{"status", 1}, {"message", "success"}, {"result", std::move(items)}};
}

