// The reading connections of the local service: one leased at once is only an idle one, and its
// statements never wait on a locked file and stop past their steps; leased again as usual, it waits
// as the store does and runs every statement to its end.
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "ReaderPool.h"
#include "Store.h"

namespace servicetest {
namespace {

using ReaderPool = LocalServiceTest;

constexpr std::uint64_t kSteps = 100'000;
// Far more steps than kSteps: a count to a million.
constexpr const char* kLongRead =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) SELECT COUNT(*) AS c FROM n";

long long busyWait(service::Store& store) { return store.queryRow("PRAGMA busy_timeout")["timeout"].integerValue(); }

TEST_F(ReaderPool, ALeaseAtOnceIsAnIdleConnectionThatNeverWaitsAndDoesLittle) {
    const auto file = dataFolder / service::kDataFileName;
    service::ReaderPool pool(file);
    EXPECT_FALSE(pool.leaseIdle(kSteps));  // none opened yet
    const long long storesWait = busyWait(*openStore());
    ASSERT_GT(storesWait, 0);
    { EXPECT_EQ(busyWait(pool.lease().store()), storesWait); }
    for (int twice = 0; twice < 2; ++twice) {  // the limit starts afresh with each lease
        auto atOnce = pool.leaseIdle(kSteps);
        ASSERT_TRUE(atOnce);
        EXPECT_EQ(busyWait(atOnce->store()), 0);
        EXPECT_THROW(atOnce->store().queryRow(kLongRead), service::StoreError);
        EXPECT_THROW(atOnce->store().queryRow("SELECT 1"), service::StoreError);  // nothing is left
        EXPECT_FALSE(pool.leaseIdle(kSteps));  // the only one is leased
    }
    {  // statements too short for the progress handler count as well
        auto atOnce = pool.leaseIdle(kSteps);
        ASSERT_TRUE(atOnce);
        int ran = 0;
        EXPECT_THROW(
            for (; ran < 1'000'000; ++ran) atOnce->store().queryRow("SELECT 1"), service::StoreError);
        EXPECT_GT(ran, 0);
    }
    const auto usual = pool.lease();
    EXPECT_EQ(busyWait(usual.store()), storesWait);
    EXPECT_EQ(usual.store().queryRow(kLongRead)["c"].integerValue(), 1000000);
}

}  // namespace
}  // namespace servicetest
