// A print spooler of the test's own: a cupsd with its configuration, spool, logs and socket in a
// temporary folder, reached only through that socket (no network port, no browsing), stopped
// by its pid; and a loopback listener that plays the printer behind a socket:// queue.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace quilm::e2e {

// What a socket:// device sends: the bytes of one connection to a port on 127.0.0.1.
class JobListener {
  public:
    JobListener();  // listens on a free port
    ~JobListener();
    JobListener(const JobListener&) = delete;
    JobListener& operator=(const JobListener&) = delete;

    int Port() const { return port_; }
    // Waits for one connection and reads it to its end; throws after the deadline.
    std::string ReceiveJob();

  private:
    int fd_ = -1;
    int port_ = 0;
};

class PrivateSpooler {
  public:
    // Starts cupsd and waits until it answers; throws when it does not within the deadline.
    PrivateSpooler();
    // Stops cupsd by its pid (SIGTERM, then SIGKILL after the deadline) and reaps it.
    ~PrivateSpooler();
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;

    // CUPS_SERVER=... for the programs that are to use this spooler.
    std::string ServerSetting() const;
    // A raw queue (the job's bytes untouched) whose device is the listener's port; enabled and
    // accepting jobs.
    void AddRawQueue(const std::string& name, int port);
    // The queue stops taking jobs: lp then refuses them.
    void RejectJobs(const std::string& name);

  private:
    // Runs a CUPS tool against this spooler; throws with its output when it fails.
    void Administer(const std::vector<std::string>& argv);
    void WaitUntilAnswering();
    void Stop() noexcept;

    test::TempDirectory root_;
    pid_t pid_ = -1;
};

}  // namespace quilm::e2e
