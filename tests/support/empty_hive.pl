#!/usr/bin/perl
# Writes an empty registry hive file (REGF format 1.3) to standard output, for
# the hive importers (hivexregedit --merge, chntpw's reged -I) to merge a .reg
# file into: neither can make a hive, and a copy of a real one would carry
# its keys and values along. This one holds a base block, one 4 KiB bin with
# the root key, which has no subkeys and no values, the security cell that
# every key points to, and a free cell for the rest; no time stamp and no
# data, so the file is the same on every run.
use strict;
use warnings;

my $bin_size = 4096;

# A SID as its bytes: revision 1, the count of sub-authorities, the 48-bit
# authority big-endian, then the sub-authorities.
sub sid {
    my ($authority, @sub_authorities) = @_;
    return pack('C C x2 N V*', 1, scalar @sub_authorities, $authority, @sub_authorities);
}

# A self-relative security descriptor: owner Administrators, group SYSTEM,
# and a DACL that gives Everyone full control of the key and its subkeys.
my $everyone = sid(1, 0);
my $ace = pack('C C v V', 0, 0x02, 8 + length $everyone, 0x000f003f) . $everyone;
my $dacl = pack('C x v v x2', 2, 8 + length $ace, 1) . $ace;
my $owner = sid(5, 32, 544);
my $group = sid(5, 18);
my $owner_at = 20;
my $group_at = $owner_at + length $owner;
my $dacl_at = $group_at + length $group;
my $descriptor = pack('C x v V V V V', 1, 0x8004, $owner_at, $group_at, 0, $dacl_at) . $owner . $group . $dacl;

# A cell: its size negated while it is in use, the whole rounded up to 8.
sub cell {
    my ($body) = @_;
    my $size = 4 + length $body;
    $size += (8 - $size % 8) % 8;
    return pack('l<', -$size) . $body . "\0" x ($size - 4 - length $body);
}

# Offsets count from the first bin; its 32-byte header comes first.
my $root_at = 0x20;
my $root_name = 'ROOT';
my $root_length = length cell('x' x (76 + length $root_name));
my $security_at = $root_at + $root_length;
my $none = 0xffffffff;
my $root = cell(pack('a2 v x8 x4 V V V V V V V V V V V V V V v v a*',
    'nk', 0x002c,    # a hive's root that cannot be deleted, its name in ASCII
    $none,           # no parent
    0, 0, $none, $none,    # no subkeys, stable or volatile
    0, $none,              # no values
    $security_at, $none,   # the security cell; no class name
    0, 0, 0, 0, 0,         # the longest names and data: none yet
    length $root_name, 0, $root_name));
my $security = cell(pack('a2 x2 V V V V a*',
    'sk', $security_at, $security_at,    # the only one in the list: it links to itself
    1, length $descriptor, $descriptor));

my $cells = $root . $security;
my $free = $bin_size - 0x20 - length $cells;
my $bin = pack('a4 V V x8 x8 x4', 'hbin', 0, $bin_size) . $cells . pack('l<', $free) . "\0" x ($free - 4);

# The base block: both sequence numbers equal, so the hive was written
# completely.
my $base = pack('a4 V V x8 V V V V V V V',
    'regf', 1, 1, 1, 3, 0, 1, $root_at, $bin_size, 1);
$base .= "\0" x (0x1fc - length $base);
my $checksum = 0;
$checksum ^= $_ for unpack('V127', $base);
$checksum = 0xfffffffe if $checksum == 0xffffffff;
$checksum = 1 if $checksum == 0;
$base .= pack('V', $checksum);
$base .= "\0" x (4096 - length $base);

binmode STDOUT;
print $base, $bin or die "empty-hive: cannot write: $!\n";
close STDOUT or die "empty-hive: cannot write: $!\n";
