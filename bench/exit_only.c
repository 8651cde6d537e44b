/* The floor of process start: a static program whose only act is to exit.
   Anything TELVARO costs beyond it is TELVARO's own. Built on x86-64 and
   arm64, the architectures where TELVARO has an entry of its own. */
#if defined(__aarch64__)
__asm__(".globl _start\n_start:\n  mov x8, #94\n  mov x0, #0\n  svc #0\n");
#else
__asm__(".globl _start\n_start:\n  mov $231, %eax\n  xor %edi, %edi\n  syscall\n");
#endif
