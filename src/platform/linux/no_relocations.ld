/* Added to the linker's own script for the kernel-only TELVARO: the link
   fails if the program would need a dynamic relocation, since it has no
   loader and no code of its own to apply one. Position-independent code
   needs none unless a constant in memory holds an address. The linker puts
   every dynamic relocation of a static PIE in .rela.dyn. */
ASSERT(SIZEOF(.rela.dyn) == 0,
       "TELVARO needs dynamic relocations, which nothing would apply: keep addresses out of constants in memory")
