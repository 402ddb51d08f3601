#include <string>
#include <vector>
namespace orvanta::main {
void main(const std::vector<std::string>&) {}
}
