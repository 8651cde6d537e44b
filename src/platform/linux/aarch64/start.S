// The process entry and the system call on arm64 Linux.

    .text

// The kernel starts the process here with sp pointing at argc, then argv and
// the environment, already aligned to 16 bytes. telvaro_start gets that
// address; it never returns.
    .globl _start
    .type _start, %function
_start:
    mov x29, #0                 // The outermost frame, for debuggers.
    mov x30, #0
    mov x0, sp
    bl telvaro_start
    brk #0

// long telvaro_syscall(long number, long a, long b, long c, long d, long e):
// the kernel takes the number in x8 and the arguments from x0.
    .globl telvaro_syscall
    .type telvaro_syscall, %function
telvaro_syscall:
    mov x8, x0
    mov x0, x1
    mov x1, x2
    mov x2, x3
    mov x3, x4
    mov x4, x5
    svc #0
    ret

// The stack is never executable.
    .section .note.GNU-stack, "", %progbits
