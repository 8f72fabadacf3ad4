// The reading connections of the local service: one leased at once is only an idle one, and a
// statement on it never waits on a locked file; leased again to wait, it waits as the store does.
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "ReaderPool.h"
#include "Store.h"

namespace servicetest {
namespace {

using ReaderPool = LocalServiceTest;

long long busyWait(service::Store& store) { return store.queryRow("PRAGMA busy_timeout")["timeout"].integerValue(); }

TEST_F(ReaderPool, ALeaseAtOnceIsAnIdleConnectionThatNeverWaits) {
    const auto file = dataFolder / service::kDataFileName;
    service::ReaderPool pool(file);
    EXPECT_FALSE(pool.leaseIdle());  // none opened yet
    const long long storesWait = busyWait(*openStore());
    ASSERT_GT(storesWait, 0);
    { EXPECT_EQ(busyWait(pool.lease().store()), storesWait); }
    {
        auto atOnce = pool.leaseIdle();
        ASSERT_TRUE(atOnce);
        EXPECT_EQ(busyWait(atOnce->store()), 0);
        EXPECT_FALSE(pool.leaseIdle());  // the only one is leased
    }
    EXPECT_EQ(busyWait(pool.lease().store()), storesWait);
}

}  // namespace
}  // namespace servicetest
