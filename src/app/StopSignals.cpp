// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace dravel::app {
namespace {

// Stop signals meet the frame loop in one flag: the handler only stores the signal's number, which
// is safe wherever the program is interrupted, and Received reads it without clearing.
volatile std::sig_atomic_t received = 0;

void Remember(int signal) { received = signal; }

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    // One handler serves the three signals, so a later signal overwrites the number of an earlier
    // one.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace dravel::app
