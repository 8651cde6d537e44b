// The process entry and the system call on x86-64 Linux.

// GCC's own header for assembly under -fcf-protection: _CET_ENDBR marks where
// an indirect branch may land, and the header adds the note that says this
// file is fit for indirect-branch tracking and shadow stacks, as the compiled
// objects say of themselves; without it the link would drop the marking.
#include <cet.h>

    .text

// The kernel starts the process here with the stack holding argc, then argv
// and the environment. telvaro_start gets that address, with the stack
// aligned as a call expects; it never returns.
    .globl _start
    .type _start, @function
_start:
    _CET_ENDBR
    xor %ebp, %ebp              // The outermost frame, for debuggers.
    mov %rsp, %rdi
    and $-16, %rsp
    call telvaro_start
    hlt

// long telvaro_syscall(long number, long a, long b, long c, long d, long e):
// the kernel takes the number in rax and the fourth argument in r10, not rcx.
    .globl telvaro_syscall
    .type telvaro_syscall, @function
telvaro_syscall:
    _CET_ENDBR
    mov %rdi, %rax
    mov %rsi, %rdi
    mov %rdx, %rsi
    mov %rcx, %rdx
    mov %r8, %r10
    mov %r9, %r8
    syscall
    ret

// The stack is never executable.
    .section .note.GNU-stack, "", @progbits
