// The user defaults' store file: whatever bytes it holds, the store opened on it answers what the
// file holds when that is an archived dictionary (through every typed getter), and otherwise
// starts empty with the file set aside unchanged. What the store then writes reads back equal in
// a store opened afresh. The bytes are tried as the file and sealed as an archive body.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWrittenKey = "fuzz.written";

void writeFile(const fs::path& path, const kit::Data& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

kit::Data readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return kit::Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Equal as stored: a real that is not a number equals itself.
bool same(const kit::Value& a, const kit::Value& b) {
    return kit::KeyedArchive::archive(a) == kit::KeyedArchive::archive(b);
}

void readEveryWay(const kit::UserDefaults& store, const std::string& key) {
    store.stringForKey(key);
    store.integerForKey(key);
    store.doubleForKey(key);
    store.boolForKey(key);
    store.dictionaryForKey(key);
    store.arrayForKey(key);
}

void check(const kit::Data& bytes) {
    static const fs::path folder = kit::Sandbox::current().preferences() / "fuzz";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "store.plist";
    writeFile(file, bytes);

    const auto archived = kit::KeyedArchive::unarchive(bytes);
    const kit::Dict* held = archived ? archived->asDict() : nullptr;
    auto store = kit::UserDefaults::open(file);
    FUZZ_CHECK(same(store->objectForKey(kWrittenKey), held ? (*held)[kWrittenKey] : kit::Value()));
    if (held) {
        for (const auto& [key, value] : *held) {
            FUZZ_CHECK(same(store->objectForKey(key), value));
            readEveryWay(*store, key);
        }
    } else {
        fs::path aside = file;
        aside += ".corrupt-1";
        FUZZ_CHECK(readFile(aside) == bytes);
    }

    FUZZ_CHECK(store->setObject(kit::Value("written"), kWrittenKey) && store->synchronize());
    auto reopened = kit::UserDefaults::open(file);
    FUZZ_CHECK(reopened->stringForKey(kWrittenKey) == "written");
    if (held) {
        for (const auto& [key, value] : *held)
            FUZZ_CHECK(key == kWrittenKey || same(reopened->objectForKey(key), value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(fuzz::bytes(data, size));
    check(fuzz::sealedArchive(data, size));
    return 0;
}
