/*
 * Wraps one std::thread that names itself on Linux before running the body; join and the
 * destructor wait for it.
 */
#include "core/namedthread.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace zl604 {

void NamedThread::start(const char* name, std::function<void()> body)
{
    // A start while a thread is joinable is ignored and the body dropped.
    if (m_thread.joinable())
        return;
    // The kernel keeps 15 characters and the terminating zero.
    std::string shortName(name, std::min<std::size_t>(std::strlen(name), 15));
    m_thread = std::thread([shortName = std::move(shortName), body = std::move(body)] {
#if defined(__linux__)
        pthread_setname_np(pthread_self(), shortName.c_str());
#endif
        body();
    });
}

void NamedThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace zl604
