/*
 * Tests the cache's naming, its on-disk list format and the picture store built on both. A cached
 * file is named by the last path component of its address, and names that could leave the folder
 * are refused. The list of stored names is written as an XML property list of strings, read back
 * exactly, and rejected whole when damaged. The store keeps at most 500 list entries, dropping the
 * oldest first, and deletes a file only once no entry names it. It sets aside a damaged list,
 * rereads a list changed on disk, and serves recently read pictures from memory without decoding
 * them again.
 */
#include "core/TVCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "PlainPicture.h"
#include "core/CacheFileName.h"
#include "core/StringArrayPlist.h"
#include "foundation/FileIO.h"
#include "support/PixelRange.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"
#include "ui/ImageDecodeCount.h"
#include "ui/PictureBounds.h"

namespace fs = std::filesystem;

namespace {

// Builds the expected name lists from string literals.
std::vector<std::string> strings(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST(CacheFileName, IsTheLastComponentOfThePathUnchanged) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/img/a.png", "a.png"},
        {"http://h/img/a.png?v=2#top", "a.png"},
        {"http://h/img/dir/", "dir"},
        {"http://h/img/a%2F..png", "a%2F..png"},
        {"b.JPG", "b.JPG"},
        {"http://h/img/.hidden", ".hidden"},
        {"http://h/img/日本.png", "日本.png"},
    };
    // Query and fragment are dropped, a trailing slash yields the folder's name, percent escapes
    // stay undecoded, and a bare name comes back as given.
    for (const auto& [url, name] : cases) EXPECT_EQ(cacheFileNameForURL(url), name) << url;
}

TEST(CacheFileName, RefusesNamesThatLeaveTheFolder) {
    // The last entry is built with an explicit length so that its embedded NUL byte is kept rather
    // than ending the string.
    const std::string refused[] = {"", "/", "http://h/img/..", "http://h/img/../", "http://h/img/.",
                                   "..?x=1", "http://h/img/a\\..\\b.png", std::string("http://h/a\0.png", 15)};
    for (const auto& url : refused) EXPECT_EQ(cacheFileNameForURL(url), std::nullopt) << url;
    for (const char* name : {"", ".", "..", "a/b", "/abs.png", "..\\x.png"}) EXPECT_FALSE(isSafeCacheFileName(name));
    EXPECT_FALSE(isSafeCacheFileName(std::string("a\0b", 3)));
    // Only the exact names "." and ".." count as leaving the folder, so a name that merely starts
    // with dots is accepted.
    EXPECT_TRUE(isSafeCacheFileName("...png"));
}

TEST(StringArrayPlist, WritesThePlatformLayout) {
    // The empty list must match byte for byte: XML declaration, doctype, plist root and a
    // self-closing array.
    EXPECT_EQ(kit::stringFromData(stringArrayPlist({})),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n<array/>\n</plist>\n");
    const std::string one = kit::stringFromData(stringArrayPlist(strings({"a&b<c>.png"})));
    // Each entry sits on its own tab-indented line, with ampersand, less-than and greater-than
    // escaped.
    EXPECT_NE(one.find("<array>\n\t<string>a&amp;b&lt;c&gt;.png</string>\n</array>\n</plist>\n"), std::string::npos);
}

TEST(StringArrayPlist, ReadsBackEveryStringExactly) {
    // The round trip covers an empty string, control characters, an embedded NUL and surrounding
    // spaces, so nothing may be trimmed or dropped.
    const std::vector<std::string> texts = {"a.png", "", "a&b<c>\"'", "tab\tline\nreturn\r", "\x01\x1f",
                                            "日本.jpg", std::string("nul\0x", 5), "  spaced  "};
    EXPECT_EQ(parseStringArrayPlist(stringArrayPlist(texts)), texts);
    EXPECT_EQ(parseStringArrayPlist(stringArrayPlist({})), std::vector<std::string>{});
}

TEST(StringArrayPlist, ReadsOtherWritersSpelling) {
    // A byte order mark, comments, a self-closing string element, whitespace between elements, and
    // decimal and hex character references must all be accepted.
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- made elsewhere -->\n<plist version=\"1.0\"><array>"
        "<string>a.png</string><string/><!-- x --><string>&#65;&#x42;&#x65E5;.png</string>  </array></plist>";
    EXPECT_EQ(parseStringArrayPlist(kit::dataFromString(text)), strings({"a.png", "", "AB日.png"}));
}

TEST(StringArrayPlist, GivesNoneForAnythingElse) {
    const std::string valid = kit::stringFromData(stringArrayPlist(strings({"a.png", "b.png"})));
    // Rejected inputs include truncation, trailing data, a root holding no array, non-string
    // items, nested elements, named entities beyond XML's own, surrogate, out-of-range and
    // negative code points, an empty plist and a wrong root name.
    const std::string damaged[] = {
        "",
        "garbage",
        valid.substr(0, valid.size() / 2),
        valid.substr(0, valid.size() - 3),
        valid + "<plist>",
        "<plist version=\"1.0\"><dict/></plist>",
        "<plist version=\"1.0\"><array><integer>1</integer></array></plist>",
        "<plist version=\"1.0\"><array><string>a<b/></string></array></plist>",
        "<plist version=\"1.0\"><array><string>&nbsp;</string></array></plist>",
        "<plist version=\"1.0\"><array><string>&#xD800;</string></array></plist>",
        "<plist version=\"1.0\"><array><string>&#x110000;</string></array></plist>",
        "<plist version=\"1.0\"><array><string>&#-1;</string></array></plist>",
        "<plist/>",
        "<plistx><array/></plistx>",
    };
    for (const auto& text : damaged) EXPECT_EQ(parseStringArrayPlist(kit::dataFromString(text)), std::nullopt) << text;
}

// The recent pictures are static, so each test releases them in SetUp, after the fresh sandbox has
// its cache folder and list created.
class TVCacheStore : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        TVCache().TVcacheDirCheck();
        askMemoryBack();  // none held from an earlier test
    }
    // As when memory is asked back: only the pictures a test still holds stay.
    static void askMemoryBack() { TVCache::letGoOfRecentPictures(); }
    static std::vector<std::string> listed() {
        const auto bytes = kit::files::read(TVCache::listFile());
        // The markers "<missing>" and "<damaged>" make a failed comparison show why the list could
        // not be read.
        return bytes ? parseStringArrayPlist(*bytes).value_or(strings({"<damaged>"})) : strings({"<missing>"});
    }
    static void store(const std::string& url, std::uint32_t rgba = 0xFF0000FF) {
        // Every stored picture is 2 by 2 pixels, so the width checks below identify a picture read
        // from the cache.
        TVCache().TVcacheImageStore(kit::Image::filled(2, 2, rgba), url);
    }
    static bool cached(const std::string& name) { return fs::exists(TVCache::filesFolder() / name); }
    static std::vector<fs::path> setAside() {
        std::vector<fs::path> found;
        // Damaged lists are expected beside the list file under names starting with
        // "cache.plist.corrupt-".
        for (const auto& entry : fs::directory_iterator(TVCache::listFile().parent_path()))
            if (entry.path().filename().string().starts_with("cache.plist.corrupt-")) found.push_back(entry.path());
        return found;
    }
};

TEST_F(TVCacheStore, DirCheckMakesTheFolderAndAnEmptyListOnce) {
    EXPECT_TRUE(fs::is_directory(home / "Library/Caches/TVCache/files"));
    EXPECT_EQ(kit::files::read(home / "Library/Caches/TVCache/cache.plist"), stringArrayPlist({}));
    store("http://h/a.png");
    // A second check after a store must leave the existing list untouched rather than reset it to
    // empty.
    TVCache().TVcacheDirCheck();
    EXPECT_EQ(listed(), strings({"a.png"}));
}

TEST_F(TVCacheStore, WritesEachExtensionInItsFormat) {
    const struct {
        const char* name;
        // An empty magic string means no file is expected for that name.
        const char* magic;  // the first bytes of the file; "" when none is written
    } cases[] = {
        {"a.png", "\x89PNG"}, {"b.PNG", "\x89PNG"}, {"c.jpg", "\xFF\xD8"}, {"d.JPG", "\xFF\xD8"},
        {"e.jpeg", "\xFF\xD8"}, {"f.JPEG", "\xFF\xD8"}, {"g.gif", ""}, {"h.Png", ""}, {"noextension", ""},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(std::string("http://h/img/") + c.name);
        names.push_back(c.name);
        const auto bytes = kit::files::read(TVCache::filesFolder() / c.name);
        const std::string magic = c.magic;
        ASSERT_EQ(bytes.has_value(), !magic.empty());
        if (!bytes) continue;
        EXPECT_EQ(kit::stringFromData(*bytes).substr(0, magic.size()), magic);
        // A different host with the same last component finds the same file, because only the name
        // is used.
        const auto picture = TVCache::cachedImageForURL(std::string("http://other/") + c.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 2);
    }
    // Every name is listed even when no file was written for it, as with the gif, the mixed-case
    // extension and the name without one.
    EXPECT_EQ(listed(), names);
}

TEST_F(TVCacheStore, KeepsFiveHundredNamesDroppingTheOldestFirst) {
    store("http://h/first.png");
    store("http://h/second.png");
    // Two named stores plus 498 numbered ones fill the list to exactly 500 entries.
    for (int i = 2; i < 500; ++i) store("http://h/" + std::to_string(i) + ".gif");
    EXPECT_EQ(listed().size(), 500u);
    EXPECT_TRUE(cached("first.png"));

    store("http://h/last.jpg");  // the 501st name: the oldest file goes
    auto names = listed();
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(names.front(), "second.png");
    EXPECT_FALSE(cached("first.png"));
    EXPECT_TRUE(cached("second.png"));
    EXPECT_TRUE(cached("last.jpg"));
}

TEST_F(TVCacheStore, ANameStillListedKeepsItsFileWhenItsOldestEntryGoes) {
    // first.png plus 499 gifs makes 500 entries. Storing first.png again as the 501st entry drops
    // its oldest entry, but the file stays because the name is still listed at the back.
    store("http://h/first.png");
    for (int i = 1; i < 500; ++i) store("http://h/" + std::to_string(i) + ".gif");
    store("http://h/again/first.png");  // the oldest name, stored again as the 501st
    auto names = listed();
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(names.front(), "1.gif");
    EXPECT_EQ(names.back(), "first.png");
    EXPECT_TRUE(cached("first.png"));

    // Trace: early.png twice drops 1.gif and 2.gif, then 497 more drop 3.gif to 499.gif, leaving
    // first.png, early.png, early.png and more0 to more496.
    store("http://h/early.png");  // a name listed twice, the earlier entry dropped first
    store("http://h/early.png");
    for (int i = 0; i < 497; ++i) store("http://h/more" + std::to_string(i) + ".gif");
    names = listed();
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(names.front(), "first.png");
    store("http://h/next.gif");
    EXPECT_EQ(listed().front(), "early.png");
    // next.gif drops first.png's only remaining entry, so its file is deleted; next2 drops one
    // early.png entry and keeps the file, and next3 drops the last one.
    EXPECT_FALSE(cached("first.png"));  // its last entry is gone now
    store("http://h/next2.gif");
    EXPECT_TRUE(cached("early.png"));  // still listed once
    store("http://h/next3.gif");
    EXPECT_FALSE(cached("early.png"));
}

TEST_F(TVCacheStore, AddressesEndingInTheSameNameShareOneFile) {
    store("http://h/one/a.png", 0xFF0000FF);
    store("http://h/two/a.png", 0x0000FFFF);
    // Both addresses map to a.png, so the list holds two entries and the second store overwrote
    // the shared file.
    EXPECT_EQ(listed(), strings({"a.png", "a.png"}));
    const auto picture = TVCache::cachedImageForURL("http://h/one/a.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(support::pixel(*picture, 0, 0)[2], 0xFF);  // blue: the later picture
}

TEST_F(TVCacheStore, RefusedNamesAreNotCachedOnDisk) {
    // The same refused addresses must leave both the list and the files folder empty.
    for (const std::string url : {"http://h/..", "http://h/img/.", "", "http://h/a\\b.png"}) {
        store(url);
        EXPECT_EQ(TVCache::filePathForURL(url), std::nullopt) << url;
        EXPECT_EQ(TVCache::cachedImageForURL(url), nullptr) << url;
    }
    EXPECT_EQ(listed(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(TVCache::filesFolder()));
}

TEST_F(TVCacheStore, AHostileNameInATamperedListIsDroppedWithoutDeletingAnything) {
    const fs::path outside = TVCache::listFile().parent_path() / "outside.png";
    ASSERT_TRUE(kit::files::writeAtomically(outside, kit::dataFromString("keep")));
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::filesFolder() / "ok.png", kit::dataFromString("x")));
    std::vector<std::string> names = {"../outside.png", "..", "/abs.png", "sub\\..\\x.png", "ok.png"};
    // Five hostile or ordinary names followed by 495 gifs make a full list of 500, so the next
    // five stores drop exactly those five oldest entries.
    for (int i = 0; names.size() < 500; ++i) names.push_back(std::to_string(i) + ".gif");
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::listFile(), stringArrayPlist(names)));

    for (int i = 0; i < 5; ++i) store("http://h/new" + std::to_string(i) + ".gif");

    const auto now = listed();
    ASSERT_EQ(now.size(), 500u);
    EXPECT_EQ(now.front(), "0.gif");
    // The hostile entries are dropped without touching anything outside the folder or the folder
    // itself, while the safe name ok.png has its file deleted normally.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::is_directory(TVCache::filesFolder()));
    EXPECT_FALSE(cached("ok.png"));
}

TEST_F(TVCacheStore, ADamagedListIsSetAsideWholeAndReplacedByANewOne) {
    const std::string valid = kit::stringFromData(stringArrayPlist(strings({"a.png", "b.png"})));
    // An empty file counts as damaged too; each round first removes earlier set-aside copies so
    // that exactly one new copy can be counted.
    const std::string damaged[] = {"garbage", valid.substr(0, valid.size() / 2), "",
                                   "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        for (const auto& old : setAside()) fs::remove(old);
        ASSERT_TRUE(kit::files::writeAtomically(TVCache::listFile(), kit::dataFromString(bytes)));

        store("http://h/x.png");

        EXPECT_EQ(listed(), strings({"x.png"}));
        EXPECT_TRUE(cached("x.png"));
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        // The set-aside copy must hold the damaged bytes unchanged, and the new list holds only
        // the name just stored.
        EXPECT_EQ(kit::files::read(aside[0]), kit::dataFromString(bytes));
    }
}

TEST_F(TVCacheStore, AListChangedOnDiskIsReadAgain) {
    store("http://h/a.png");
    // The list is reread from disk on each store, so a rewrite between stores is honoured, and a
    // removed list starts again from empty.
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::listFile(), stringArrayPlist(strings({"z.png"}))));
    store("http://h/b.png");
    EXPECT_EQ(listed(), strings({"z.png", "b.png"}));

    fs::remove(TVCache::listFile());
    store("http://h/c.png");
    EXPECT_EQ(listed(), strings({"c.png"}));
}

TEST_F(TVCacheStore, APictureStillHeldIsNotDecodedFromItsFileAgain) {
    // The lambda captures the decode counter at the start, so each check counts only the decodes
    // this test caused.
    auto decodes = [start = kit::decodedImageCount()] { return kit::decodedImageCount() - start; };
    // Written as PNG, the picture itself comes back while it is held.
    auto written = kit::Image::filled(2, 2, 0x00FF00FF);
    TVCache().TVcacheImageStore(written, "http://h/img/a.png");
    EXPECT_EQ(TVCache::cachedImageForURL("http://other/a.png"), written);
    EXPECT_EQ(decodes(), 0u);
    // A JPEG file's pixels differ: it is decoded once, then its picture comes back while held.
    TVCache().TVcacheImageStore(written, "http://h/img/b.jpg");
    auto read = TVCache::cachedImageForURL("http://h/img/b.jpg");
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, written);
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/img/b.jpg"), read);
    EXPECT_EQ(decodes(), 1u);
    // Let go, it is still among the pictures read last.
    const kit::Image* const was = read.get();
    read.reset();
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/img/b.jpg").get(), was);
    EXPECT_EQ(decodes(), 1u);
    // Pushed out by later pictures, it is decoded again.
    const int side = 1024;
    // Each 1024 by 1024 picture counts 4 MiB (side × side × 4 bytes); storing them until the sum
    // passes kRecentPictureBytes pushes b.jpg out of the recent pictures.
    for (std::size_t bytes = 0; bytes <= TVCache::kRecentPictureBytes; bytes += std::size_t{side} * side * 4)
        TVCache().TVcacheImageStore(kit::Image::filled(side, side, 0x336699FF),
                                    "http://h/img/big" + std::to_string(bytes) + ".png");
    EXPECT_NE(TVCache::cachedImageForURL("http://h/img/b.jpg"), nullptr);
    EXPECT_EQ(decodes(), 2u);
    // A file changed on disk is read anew; a removed one is a miss.
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::filesFolder() / "a.png",
                                            kit::Image::filled(3, 1, 0x0000FFFF)->pngData()));
    const auto changed = TVCache::cachedImageForURL("http://h/img/a.png");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->width(), 3);
    // The rewritten a.png is 3 pixels wide, showing the file was read again instead of the held
    // picture being returned; it is the third decode.
    EXPECT_EQ(decodes(), 3u);
    fs::remove(TVCache::filesFolder() / "a.png");
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/img/a.png"), nullptr);
}

TEST_F(TVCacheStore, AReducedPictureIsKeptAsDownloadedAndReadForTheBoxAsked) {
    auto decodes = [start = kit::decodedImageCount()] { return kit::decodedImageCount() - start; };
    // The download is 400 by 300 but shown at 40 by 30; passing the downloaded bytes makes the
    // store write them unchanged.
    const kit::Data bytes = service::plainPNG(400, 300);
    auto shown = kit::Image::imageForShowing(bytes, {40, 30});
    TVCache().TVcacheImageStore(shown, "http://h/img/w.png", &bytes);
    EXPECT_EQ(kit::files::read(TVCache::filesFolder() / "w.png"), bytes);
    const std::size_t written = decodes();

    // The held 40 by 30 picture is enough for a 20 by 15 box, so it comes back without decoding.
    EXPECT_EQ(TVCache::cachedImageForURL("http://other/w.png", {20, 15}), shown);  // held, and enough
    auto large = TVCache::cachedImageForURL("http://other/w.png", {200, 150});
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->width(), 200);
    // A 200 by 150 request decodes anew to 200 pixels wide, while size() still reports 400.
    EXPECT_DOUBLE_EQ(large->size().width, 400);
    shown.reset();
    large.reset();
    askMemoryBack();
    const auto small = TVCache::cachedImageForURL("http://other/w.png", {40, 30});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 40);
    // After the pictures are released, the 40 by 30 read decodes again, giving two decodes since
    // the store.
    EXPECT_EQ(decodes() - written, 2u);
}

TEST_F(TVCacheStore, ReadersMissOnAbsentOrDamagedFiles) {
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/none.png"), nullptr);
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::filesFolder() / "bad.png", kit::dataFromString("<html>")));
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/bad.png"), nullptr);
    // filePathForURL drops the query and places the name inside the files folder of the sandbox
    // home.
    EXPECT_EQ(TVCache::filePathForURL("http://h/img/a.png?v=1"), home / "Library/Caches/TVCache/files/a.png");
}

TEST_F(TVCacheStore, AFilePastThePictureBoundsReadsAsAMiss) {
    kit::Data padded = kit::Image::filled(2, 2, 0xFF0000FFu)->pngData();  // bytes after its end are passed over
    // The file holds a valid picture followed by zero padding, so only its length, one byte past
    // kLargestPictureBytes, can make it a miss.
    padded.resize(static_cast<std::size_t>(kit::kLargestPictureBytes) + 1, 0);
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::filesFolder() / "long.png", padded));
    ASSERT_TRUE(kit::files::writeAtomically(TVCache::filesFolder() / "huge.png", service::plainPNG(16384, 16384)));
    const std::size_t decoded = kit::decodedImageCount();
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/long.png"), nullptr);
    EXPECT_EQ(TVCache::cachedImageForURL("http://h/huge.png"), nullptr);
    // Both refusals must happen before decoding, so the decode counter stays unchanged.
    EXPECT_EQ(kit::decodedImageCount(), decoded);
}

}  // namespace
