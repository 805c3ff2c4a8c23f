# The clock picture the strip shows at its left end, as the tests expect it
# (sourced): one letter a pixel, top row first, and each letter's colour.
clock_rows=(
    aaaaaabbbbbaaaaaa
    aaaabbcccccbbaaaa
    aaabccccbccccbaaa
    aabccdccbacdccbaa
    abccccccbacccccba
    abcdccccbacccdcba
    bcccccccbaccccccb
    bcccccccbaccccccb
    bcecccccbbbbcffcb
    bccccccecaaaacccb
    bcccccecacccccccb
    abcdcecabgbccdcba
    abccecabgbbccccba
    aabccacccccdccbaa
    aaabcccceccccbaaa
    aaaabbcccccbbaaaa
    aaaaaabbbbbaaaaaa
)
declare -A palette=([a]=BFBFBF [b]=000000 [c]=FFFFFF [d]=7F0000 [e]=FF0000 [f]=C0C0C0 [g]=008000)
