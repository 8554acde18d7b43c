#!/usr/bin/env bash
# Prints how many CPUs this process may really use: nproc counts the CPUs it may be scheduled
# on, but a container's CPU quota can be far smaller, and running that many jobs then starves
# every one of them.
set -euo pipefail

# A caller that shares the machine may hold the build and the tests to fewer jobs.
if [[ "${VANTOREL_JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$VANTOREL_JOBS"
    exit 0
fi

count="$(nproc 2>/dev/null || echo 2)"
quota=""
period=""
if [ -r /sys/fs/cgroup/cpu.max ]; then
    read -r quota period < /sys/fs/cgroup/cpu.max || true
elif [ -r /sys/fs/cgroup/cpu/cpu.cfs_quota_us ] && [ -r /sys/fs/cgroup/cpu/cpu.cfs_period_us ]; then
    quota="$(cat /sys/fs/cgroup/cpu/cpu.cfs_quota_us)"
    period="$(cat /sys/fs/cgroup/cpu/cpu.cfs_period_us)"
fi
if [[ "$quota" =~ ^[0-9]+$ && "$period" =~ ^[0-9]+$ && "$period" -gt 0 ]]; then
    allowed=$(((quota + period - 1) / period))
    [ "$allowed" -lt "$count" ] && count="$allowed"
fi
[ "$count" -lt 1 ] && count=1
echo "$count"
