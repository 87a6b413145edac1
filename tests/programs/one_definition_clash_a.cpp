// One half of a program that gives one inline member two bodies, for the test of the
// link's check of one definition: its link must fail.

struct OneDefinitionClash {
    int value() { return 1; }
};

int firstValue() {
    OneDefinitionClash clash;
    return clash.value();
}
