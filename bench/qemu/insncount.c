/* Counts the guest instructions a program under qemu-user executes, over all its threads.
 * The program marks stretches with write(-7377, NULL, 2 * N) at the start of stretch N and
 * write(-7377, NULL, 2 * N + 1) at its end (bench/InstructionMark.h); each mark prints
 * "mark CODE COUNT" with the count so far, and the end of the run "total COUNT".
 *
 * Every translated block adds its instruction count when it runs, per thread, so threads do not
 * race on one counter. A block left in the middle (a fault) counts its rest too; a program makes
 * few of those.
 *
 * Plugin argument: write=NR, the guest's number of the write system call (64 on arm64,
 * 1 on x86-64, 4 on armhf and i386). */
#include <qemu-plugin.h>

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

enum { kThreads = 4096 };
static uint64_t counts[kThreads];
static int64_t write_number = 64;

static uint64_t count_so_far(void)
{
    uint64_t sum = 0;
    for (int i = 0; i < kThreads; ++i)
        sum += __atomic_load_n(&counts[i], __ATOMIC_RELAXED);
    return sum;
}

static void block_ran(unsigned int thread, void *instructions)
{
    __atomic_fetch_add(&counts[thread % kThreads], (uint64_t)(uintptr_t)instructions, __ATOMIC_RELAXED);
}

static void block_translated(qemu_plugin_id_t id, struct qemu_plugin_tb *block)
{
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_cb(block, block_ran, QEMU_PLUGIN_CB_NO_REGS,
                                         (void *)(uintptr_t)qemu_plugin_tb_n_insns(block));
}

static void system_call(qemu_plugin_id_t id, unsigned int thread, int64_t number, uint64_t a1, uint64_t a2,
                        uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7, uint64_t a8)
{
    (void)id, (void)thread, (void)a2, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
    if (number != write_number || (int32_t)a1 != -7377)
        return;
    char line[80];
    snprintf(line, sizeof line, "mark %" PRIu64 " %" PRIu64 "\n", a3, count_so_far());
    qemu_plugin_outs(line);
}

static void finished(qemu_plugin_id_t id, void *data)
{
    (void)id, (void)data;
    char line[64];
    snprintf(line, sizeof line, "total %" PRIu64 "\n", count_so_far());
    qemu_plugin_outs(line);
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                                           char **argv)
{
    (void)info;
    for (int i = 0; i < argc; ++i)
        if (strncmp(argv[i], "write=", 6) == 0)
            write_number = strtoll(argv[i] + 6, NULL, 10);
    qemu_plugin_register_vcpu_tb_trans_cb(id, block_translated);
    qemu_plugin_register_vcpu_syscall_cb(id, system_call);
    qemu_plugin_register_atexit_cb(id, finished, NULL);
    return 0;
}
