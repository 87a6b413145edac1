#pragma once

// The visitor of a std::variant made of one lambda per alternative:
// std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, value).
namespace norvalle {

template <class... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments.
template <class... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace norvalle
