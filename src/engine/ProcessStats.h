#pragma once
// What the running process has used, as its system says, for the frame-stats line.
class ProcessStats {
  public:
    virtual ~ProcessStats() = default;
    virtual double CpuSeconds() const = 0;
    // The most memory the process has held at once, in MiB; 0 where the system does not say.
    virtual double PeakResidentMiB() const = 0;
};
