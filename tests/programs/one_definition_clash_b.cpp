// The other half: the same member, defined here with another body.

int firstValue();

struct OneDefinitionClash {
    int value() {
        int doubled = 2;
        return doubled * 2;
    }
};

int main() {
    OneDefinitionClash clash;
    return firstValue() + clash.value();
}
