// The program's own threads carry their names where thread listings read them,
// cut to what the kernel keeps (a longer name would otherwise not be set at all).
#include "core/namedthread.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>

using zl604::NamedThread;

TEST(NamedThread, TheThreadCarriesItsNameCutToFifteenCharacters)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    for (const Case& c : {Case{"zl604-system", "zl604-system"}, Case{"zl604-capture", "zl604-capture"},
                          Case{"a-name-longer-than-fifteen", "a-name-longer-t"}}) {
        SCOPED_TRACE(c.name);
        std::string seen;
        NamedThread thread;
        thread.start(c.name, [&seen] {
            char name[16] = {};
            if (pthread_getname_np(pthread_self(), name, sizeof name) == 0)
                seen = name;
        });
        EXPECT_TRUE(thread.running());
        thread.join();
        EXPECT_FALSE(thread.running());
        EXPECT_EQ(seen, c.shown);
    }
}
