#pragma once
// The texts a detail screen shares, from the kind's text K and preview link P (the web base
// address, the kind's preview path and the item's id): the tweet K + P, the Facebook link P, the
// Tencent Weibo text "K\nP\n#Tavelin", and the LINE address: the text-share address followed by
// K, a line break and P (with its escapes removed), the whole percent-escaped.
#include <cstdint>
#include <string>

struct DetailShareTexts {
    std::string tweet;
    std::string link;
    std::string weibo;
    std::string line;

    static DetailShareTexts make(const std::string& shareText, const std::string& previewBase, std::int64_t itemID,
                                 const std::string& lineShareAddress);
};
